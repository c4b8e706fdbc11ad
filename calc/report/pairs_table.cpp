// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/pairs_table.h"

namespace calc::report {

Table pairsTable(const analysis::Analysis& analysis, const std::string& closeMark, const NumberFormat& format)
{
    Table table{{"p", "пара", "ЭДС, В", "близкое", "r, Ом", "близкое"}, {}};
    for (const analysis::PairResult& pair : analysis.pairs)
        table.rows.push_back({std::to_string(pair.p), std::to_string(pair.i) + "–" + std::to_string(pair.k),
                              analysis::pairCellText(pair.emf, format), pair.closeEmf ? closeMark : "",
                              analysis::pairCellText(pair.resistance, format), pair.closeResistance ? closeMark : ""});
    return table;
}

}  // namespace calc::report
