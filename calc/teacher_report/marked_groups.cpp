// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/marked_groups.h"

#include <array>
#include <map>

#include "calc/analysis/quantities.h"
#include "calc/analysis/rounded_result.h"
#include "calc/report/quantity_names.h"
#include "calc/teacher_report/verdict.h"
#include "calc/text/text.h"

namespace calc::teacher_report {

// Gathers the marked rows into groups and tells each group's name, counts and centre for the
// summaries. The groups hold pointers into the caller's rows, so that vector must outlive them and
// not be resized meanwhile. Only rows with a marking are let in, and the other functions read the
// marking without checking it, so they rely on groups built this way.
std::vector<Works> markedGroups(const std::vector<FileSummary>& rows)
{
    std::map<std::u32string, std::size_t> at;
    std::vector<Works> groups;
    for (const FileSummary& s : rows) {
        if (!s.marking)
            continue;
        // The emplace offers the next free index and keeps the old one for a known key: keys A, B,
        // A give 0, 1, 0. The map only finds the index; the vector keeps the order of first
        // appearance.
        const auto [found, added] = at.emplace(groupKey(s.header.group), groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(&s);
    }
    return groups;
}

std::string groupName(const Works& works)
{
    const std::string& group = works.front()->marking->group;
    return group.empty() ? text::say(text::Id::sheetNoGroup) : group;
}

std::string groupCounts(const Works& works)
{
    // Counted by the verdict's numeric value, so Accepted, Check and Redo must stay 0, 1 and 2, in
    // the order the message takes them.
    std::array<std::size_t, 3> of{};
    for (const FileSummary* s : works)
        ++of[static_cast<std::size_t>(s->marking->verdict)];
    return text::say(text::message(text::Id::groupCounts, {std::to_string(works.size()), std::to_string(of[0]),
                                                           std::to_string(of[1]), std::to_string(of[2])}));
}

// Takes the first standing found for the quantity. Its median and spread describe the group, but
// its two distances belong to that one work.
std::optional<Standing> groupCentre(const Works& works, std::size_t j)
{
    for (const FileSummary* s : works)
        if (s->marking->standing[j])
            return s->marking->standing[j];
    return std::nullopt;
}

std::string centreInWords(const Standing& centre, std::size_t j)
{
    const analysis::Quantity q = j == 0 ? analysis::Quantity::E : analysis::Quantity::r;
    // A zero spread has no leading digit to set a rounding place, so both numbers are then told to
    // thousandths.
    const int place = centre.spread > 0 ? analysis::uncertaintyPlace(centre.spread) : -3;
    return text::say(text::message(text::Id::groupCentre,
                                   {report::quantityHeading(q), analysis::roundedAtPlace(centre.median, place, ','),
                                    analysis::roundedAtPlace(centre.spread, place, ',')}));
}

}  // namespace calc::teacher_report
