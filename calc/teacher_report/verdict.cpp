// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/verdict.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "calc/analysis/quantities.h"
#include "calc/teacher_report/header_date.h"
#include "calc/teacher_report/look_alike_letters.h"
#include "calc/teacher_report/row_order.h"

namespace calc::teacher_report {

namespace {

// The MAD of a normal sample times this is its standard deviation (the
// consistency constant 1/Φ⁻¹(3/4); Rousseeuw & Croux, JASA 88 (1993) 1273).
constexpr double madToSigma = 1.482602218505602;

// Takes the values by copy, since it sorts them. An even count gives the mean of the two middle
// ones: 1, 2, 4, 9 give 3. The list must not be empty, or the index n / 2 - 1 would wrap around;
// groupSpread sees to that.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One work's value of one quantity, with what is known of its precision; either of the optional
// fields may be absent, and the functions below then do without it.
struct Member {
    double value;
    std::optional<double> U95;
    std::optional<double> resolution;
};

// The group's median and spread of one quantity, where it has enough works.
std::optional<Standing> groupSpread(const std::vector<Member>& members, const MarkingRules& rules)
{
    // The lower bound of 1 holds even if the rules set leastGroup to 0, because a median needs at
    // least one value.
    if (members.size() < std::max<std::size_t>(rules.leastGroup, 1))
        return std::nullopt;
    std::vector<double> values;
    std::vector<double> resolutions;
    for (const Member& m : members) {
        values.push_back(m.value);
        if (m.resolution)
            resolutions.push_back(*m.resolution);
    }
    Standing s;
    s.median = median(values);
    // Values 1.49, 1.50, 1.51, 1.52 and 1.60 have the median 1.51 and the deviations 0.02, 0.01,
    // 0, 0.01 and 0.09, whose median is 0.01; the spread is then about 0.0148. The stray 1.60
    // hardly counts, where it would stretch a standard deviation.
    std::vector<double> deviations(values.size());
    std::transform(values.begin(), values.end(), deviations.begin(), [&](double x) { return std::fabs(x - s.median); });
    // A group that agrees to the last digit has no spread: the readings'
    // resolution is the least it can tell.
    s.spread = madToSigma * median(deviations);
    // Only works that state a resolution take part. If none does, the spread can stay 0, a case
    // standingOf allows for.
    if (!resolutions.empty())
        s.spread = std::max(s.spread, median(resolutions));
    return s;
}

// Copies the group's median and spread and adds the work's signed distance from the median in two
// units, its own U95 and the group's spread; a negative one means below the median.
Standing standingOf(const Standing& group, const Member& m)
{
    Standing s = group;
    const double from = m.value - group.median;
    // Without a positive U95 there is nothing to divide by; inU95 then stays empty, and
    // farFromGroup judges by the spread alone.
    if (m.U95 && *m.U95 > 0)
        s.inU95 = from / *m.U95;
    // With no spread at all the distance is put at 0, so such a group never makes a work count as
    // far.
    s.inSpread = group.spread > 0 ? from / group.spread : 0;
    return s;
}

// Both limits must be passed. With a spread of 0.0148 and a limit of 3, a work 0.09 from the
// median is about 6 spreads away, yet it is not far if its own U95 is 0.1, since 0.09 / 0.1 is
// below 1.
bool farFromGroup(const Standing& s, const MarkingRules& rules)
{
    return std::fabs(s.inSpread) > rules.spreads && (!s.inU95 || std::fabs(*s.inU95) > 1);
}

bool farFromExpected(const QuantityResult& result, const std::optional<Expected>& expected)
{
    if (!expected || !result.value)
        return false;
    return std::fabs(*result.value - expected->value) > expected->tolerance + result.U95.value_or(0);
}

// The order fixes the meaning of an index in Marking::standing: 0 is E, 1 is r. memberOf and the
// JSON output rely on it.
constexpr std::array<analysis::Quantity, 2> compared{analysis::Quantity::E, analysis::Quantity::r};

// Reads the value without a check, so it may be called only for rows that pass hasResults, as
// markRows does.
Member memberOf(const FileSummary& s, std::size_t j)
{
    const QuantityResult& result = s.results[analysis::indexOf(compared[j])];
    return {*result.value, result.U95, j == 0 ? s.resolutionE : s.resolutionR};
}

// Both E and r are required, so the groups of the two quantities are made of the same works.
bool hasResults(const FileSummary& s)
{
    return !s.failure && s.results[analysis::indexOf(analysis::Quantity::E)].value &&
           s.results[analysis::indexOf(analysis::Quantity::r)].value;
}

// Gathers the reasons and draws the verdict from them. It needs the standings, copyOf and
// laterAttempt already filled in, so it runs last in markRows. The reasons are kept in the order
// of the checks, which is also their order in the JSON.
void addReasons(FileSummary& s, Marking& marking, const MarkingRules& rules)
{
    std::vector<Reason>& reasons = marking.reasons;
    if (s.failure)
        reasons.push_back(Reason::Unreadable);
    if (!s.flags.empty())
        reasons.push_back(Reason::Mistyped);
    if (!s.suspect.empty())
        reasons.push_back(Reason::Outliers);
    if (!s.failure && s.n == 2)
        reasons.push_back(Reason::TwoReadings);
    if (!s.failure && s.meterUnset)
        reasons.push_back(Reason::MetersUnset);
    if (s.zerosRestored)
        reasons.push_back(Reason::ZerosRestored);
    if (std::any_of(marking.standing.begin(), marking.standing.end(), [&](const std::optional<Standing>& standing) {
            return standing && farFromGroup(*standing, rules);
        }))
        reasons.push_back(Reason::FarFromGroup);
    // The bench's battery where the table names the student, the class's
    // for what it leaves out.
    const auto bench =
        s.header.student.empty() ? rules.benches.end() : rules.benches.find(studentKey(s.header.student));
    // A student with no bench of their own, or a row with no name, is judged by the class's
    // values. For a bench found, E and r fall back separately below: one that gives only E still
    // has r compared with the class's r.
    const Battery battery = bench == rules.benches.end() ? rules.expected : bench->second;
    if (farFromExpected(s.results[analysis::indexOf(analysis::Quantity::E)],
                        battery.E ? battery.E : rules.expected.E) ||
        farFromExpected(s.results[analysis::indexOf(analysis::Quantity::r)], battery.r ? battery.r : rules.expected.r))
        reasons.push_back(Reason::FarFromExpected);
    if (!marking.copyOf.empty())
        reasons.push_back(Reason::Copy);
    if (marking.laterAttempt)
        reasons.push_back(Reason::EarlierAttempt);
    // Only an unreadable file or a mistyped reading asks for the work to be redone; any other
    // reason, alone or with others, asks for a check.
    const bool redo = std::any_of(reasons.begin(), reasons.end(),
                                  [](Reason r) { return r == Reason::Unreadable || r == Reason::Mistyped; });
    marking.verdict = redo ? Verdict::Redo : reasons.empty() ? Verdict::Accepted : Verdict::Check;
}

// Rows without a student never match, not even each other. Two nameless files are thus never
// attempts of one student, and equal readings in them count as a copy.
bool sameStudent(const FileSummary& a, const FileSummary& b)
{
    return !a.header.student.empty() && studentKey(a.header.student) == studentKey(b.header.student);
}

// Copies: files of the same bytes (one file handed in twice, or renamed),
// or of the same readings typed under two students' names (or none).
// Attempts: other files of one student and one work; the latest (by the header's date, then the file's time, then its
// name) keeps the row's place, the earlier are marked so and named in it.
void markCopiesAndAttempts(const std::vector<FileSummary>& rows, std::vector<Marking>& markings)
{
    // Compares the date first and goes on to the file's time and name only on a tie. An empty
    // optional is less than any date, so a file whose date cannot be read is earlier than a dated
    // one, however recently it was changed.
    const auto later = [&](std::size_t a, std::size_t b) {
        const FileSummary& x = rows[a];
        const FileSummary& y = rows[b];
        const std::optional<HeaderDate> dx = readHeaderDate(x.header.date).date;
        const std::optional<HeaderDate> dy = readHeaderDate(y.header.date).date;
        return std::tie(dx, x.modified, x.file) > std::tie(dy, y.modified, y.file);
    };
    // Goes through every ordered pair, so each two files meet twice and each pass writes only to
    // the marking of `a`. The time grows with the square of the number of files.
    for (std::size_t a = 0; a < rows.size(); ++a) {
        for (std::size_t b = 0; b < rows.size(); ++b) {
            if (a == b)
                continue;
            const FileSummary& x = rows[a];
            const FileSummary& y = rows[b];
            // Empty files all have the same bytes, so a size above 0 is required before two files
            // count as copies; the readings below must be non-empty for the same reason.
            const bool sameBytes = x.size > 0 && x.size == y.size && x.bytesHash == y.bytesHash;
            const bool sameReadings = !x.readingsTyped.empty() && x.readingsTyped == y.readingsTyped;
            const bool attempt = sameStudent(x, y) && groupKey(x.header.work) == groupKey(y.header.work);
            // Copies are settled first: the same bytes handed in twice by one student are a copy
            // and not an attempt. The same readings in different bytes from one student are no
            // copy, and count as an attempt if the work is the same.
            if (sameBytes || (sameReadings && !sameStudent(x, y)))
                markings[a].copyOf.push_back(y.file);
            else if (attempt && later(b, a))
                markings[a].laterAttempt = true;
            else if (attempt)
                markings[a].earlierAttempts.push_back(y.file);
        }
    }
}

// Each group as most of its files write it ("ФИ-22" over "ФИ 22" and
// "фи22"), the first of those written most often where they tie.
void nameGroups(const std::vector<FileSummary>& rows, std::vector<Marking>& markings)
{
    std::map<std::u32string, std::vector<std::string>> spellings;
    for (const FileSummary& s : rows)
        spellings[groupKey(s.header.group)].push_back(s.header.group);
    std::map<std::u32string, std::string> shown;
    for (const auto& [key, written] : spellings) {
        std::size_t most = 0;
        for (const std::string& spelling : written) {
            // Counts the exact spelling among those sharing the key: "ФИ-22", "фи22", "ФИ-22" give
            // 2 for the first, and the later ones cannot displace it, since only a greater count
            // does.
            const auto times = static_cast<std::size_t>(std::count(written.begin(), written.end(), spelling));
            if (times > most) {
                most = times;
                shown[key] = spelling;
            }
        }
    }
    // Every row put its own spelling under its key above, so the lookup finds an entry for each
    // row; an empty group shows as empty.
    for (std::size_t k = 0; k < rows.size(); ++k)
        markings[k].group = shown[groupKey(rows[k].header.group)];
}

}  // namespace

// These codes go into the JSON output, where programs may match them, so they do not change with
// the language. The return after the switch is for a value outside the enumeration.
const char* codeOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Accepted: return "accepted";
    case Verdict::Check: return "check";
    case Verdict::Redo: return "redo";
    }
    return "";
}

const char* codeOf(Reason reason)
{
    switch (reason) {
    case Reason::Unreadable: return "unreadable";
    case Reason::Mistyped: return "mistyped";
    case Reason::Outliers: return "outliers";
    case Reason::TwoReadings: return "two-readings";
    case Reason::MetersUnset: return "meters-unset";
    case Reason::ZerosRestored: return "zeros-restored";
    case Reason::FarFromGroup: return "far-from-group";
    case Reason::FarFromExpected: return "far-from-expected";
    case Reason::Copy: return "copy";
    case Reason::EarlierAttempt: return "earlier-attempt";
    }
    return "";
}

// The letters are brought to Cyrillic before the key is made, so the order of the two calls
// matters. Of the separators, the space, the hyphen, the en dash and the em dash are dropped;
// other characters still tell groups apart.
std::u32string groupKey(const std::string& group)
{
    std::u32string key = alphabeticalKey(asCyrillic(group));
    std::erase_if(key, [](char32_t c) { return c == U' ' || c == U'-' || c == U'\u2013' || c == U'\u2014'; });
    return key;
}

// Marks all rows together, since a verdict depends on the other files too. The markings are built
// in a list parallel to the rows and stored only at the end, so the rows must not be reordered in
// between. A row without results or with flags gets no standing, but still goes through the later
// steps and gets a verdict.
void markRows(std::vector<FileSummary>& rows, const MarkingRules& rules)
{
    // The works with results, by group; a work with a mistyped reading
    // stays out of its group's centre.
    std::vector<Marking> markings(rows.size());
    std::map<std::u32string, std::vector<std::size_t>> groups;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (hasResults(rows[k]) && rows[k].flags.empty())
            groups[groupKey(rows[k].header.group)].push_back(k);
    for (const auto& [key, members] : groups) {
        for (std::size_t j = 0; j < compared.size(); ++j) {
            std::vector<Member> values;
            for (const std::size_t k : members)
                values.push_back(memberOf(rows[k], j));
            const std::optional<Standing> group = groupSpread(values, rules);
            // A group that is too small leaves its works without a standing, so none of them can
            // be called far from it.
            if (!group)
                continue;
            for (const std::size_t k : members)
                markings[k].standing[j] = standingOf(*group, memberOf(rows[k], j));
        }
    }
    // Has to come before addReasons, which turns copyOf and laterAttempt into reasons.
    markCopiesAndAttempts(rows, markings);
    nameGroups(rows, markings);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        addReasons(rows[k], markings[k], rules);
        rows[k].marking = markings[k];
    }
}

}  // namespace calc::teacher_report
