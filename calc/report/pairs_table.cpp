// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/pairs_table.h"
#include "calc/report/shortened_cell.h"
#include "calc/text/text.h"

namespace calc::report {

// Both functions here walk the analysis's pairs in their stored order and make one row for each,
// with values worded by `pairCellText`. The first adds marks for values the analysis found close,
// while the second reads the student's own choices from the form. Without pairs, either returns a
// table with headings only.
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

Table pairsAndChosenTable(const analysis::Analysis& analysis, const Controls& form, const NumberFormat& format)
{
    using text::Id;
    using text::say;
    Table table{{say(Id::columnPair), say(Id::columnPairEmf), say(Id::headingR), say(Id::columnChosenEmf),
                 say(Id::columnChosenResistance)},
                {}};
    for (const analysis::PairResult& pair : analysis.pairs)
        table.rows.push_back({std::to_string(pair.i) + "–" + std::to_string(pair.k),
                              analysis::pairCellText(pair.emf, format), analysis::pairCellText(pair.resistance, format),
                              shortenedCell(form.text(chosenEmfCell(pair.p))),
                              shortenedCell(form.text(chosenResistanceCell(pair.p)))});
    return table;
}

}  // namespace calc::report
