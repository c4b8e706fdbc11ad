// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/pairs_table.h"
#include "calc/text/text.h"

namespace calc::report {

Table pairsTable(const analysis::Analysis& analysis, const std::string& closeMark, const NumberFormat& format)
{
    using text::Id;
    using text::say;
    Table table{{"p", say(Id::columnPair), say(Id::columnPairEmf), say(Id::columnClose), say(Id::headingR),
                 say(Id::columnClose)},
                {}};
    for (const analysis::PairResult& pair : analysis.pairs)
        table.rows.push_back({std::to_string(pair.p), std::to_string(pair.i) + "–" + std::to_string(pair.k),
                              analysis::pairCellText(pair.emf, format), pair.closeEmf ? closeMark : "",
                              analysis::pairCellText(pair.resistance, format), pair.closeResistance ? closeMark : ""});
    return table;
}

}  // namespace calc::report
