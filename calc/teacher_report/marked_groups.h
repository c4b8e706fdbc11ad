// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"

// The groups of a marked report (verdict.h) as its summaries show them.
namespace calc::teacher_report {

using Works = std::vector<const FileSummary*>;

// The marked rows by group, the groups in the order their first rows come.
std::vector<Works> markedGroups(const std::vector<FileSummary>& rows);

// "ФИ-21", as most of its files write it; "без группы" for none.
std::string groupName(const Works& works);

// "работ: 7; принято: 4; проверить: 2; переделать: 1".
std::string groupCounts(const Works& works);

// The group's centre of E (j = 0) or r (j = 1), where it has one.
std::optional<Standing> groupCentre(const Works& works, std::size_t j);

// "E, В: медиана 1,495, разброс 0,010": both to the place the spread is
// told to, as a result to its uncertainty's.
std::string centreInWords(const Standing& centre, std::size_t j);

}  // namespace calc::teacher_report
