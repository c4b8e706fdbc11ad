// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/pairs_table.h"

namespace calc::report {

Table pairsTable(const analysis::Analysis& analysis, const std::string& closeMark)
{
    Table table{{"p", "пара", "ЭДС, В", "близкое", "r, Ом", "близкое"}, {}};
    for (const analysis::PairResult& pair : analysis.pairs)
        table.rows.push_back({std::to_string(pair.p), std::to_string(pair.i) + "–" + std::to_string(pair.k), pair.emf,
                              pair.closeEmf ? closeMark : "", pair.resistance,
                              pair.closeResistance ? closeMark : ""});
    return table;
}

}  // namespace calc::report
