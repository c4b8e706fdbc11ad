// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/report_header.h"

#include "calc/report/shortened_cell.h"

namespace calc::report {

Table headerTable(const ReportHeader& header)
{
    Table table{{"", ""}, {}};
    for (const auto& [name, value] :
         {std::pair{"студент", &header.student}, std::pair{"группа", &header.group}, std::pair{"работа", &header.work}})
        if (!value->empty())
            table.rows.push_back({name, shortenedCell(*value)});
    return table;
}

}  // namespace calc::report
