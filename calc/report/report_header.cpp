// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/report_header.h"
#include "calc/text/text.h"

#include "calc/report/shortened_cell.h"

namespace calc::report {

Table headerTable(const ReportHeader& header)
{
    Table table{{"", ""}, {}};
    for (const auto& [name, value] :
         {std::pair{text::Id::headerStudent, &header.student}, std::pair{text::Id::headerGroup, &header.group},
          std::pair{text::Id::headerWork, &header.work}})
        if (!value->empty())
            table.rows.push_back({text::say(name), shortenedCell(*value)});
    return table;
}

}  // namespace calc::report
