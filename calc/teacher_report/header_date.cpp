// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/header_date.h"

#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

namespace calc::teacher_report {

namespace {

// Reads a date typed into a header and converts dates to a spreadsheet's day numbers.
// readHeaderDate trims spaces and tries dashes, dots and slashes in turn; `fields` splits the text
// and `existing` accepts only days that are in the calendar. Once a form matches, its answer is
// final, even if the date does not exist. Only the slashed form can be ambiguous.
std::optional<HeaderDate> existing(int y, int m, int d)
{
    using namespace std::chrono;
    // Checked before the chrono types are built, since they keep only small numbers and a typed
    // 9999 would not survive as a day or month.
    if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Refuses days a month lacks, such as 30 February, or 29 February outside a leap year.
    return date.ok() ? std::optional(HeaderDate{y, m, d}) : std::nullopt;
}

// The text's numbers between `separator`s, each of 1 to 4 digits; none for
// any other character.
std::optional<std::vector<std::string_view>> fields(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // At most four digits and no sign, so `number` can neither fail nor overflow; an empty
        // part, as in "12..2024", refuses the whole text.
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        parts.push_back(part);
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

int number(std::string_view digits)
{
    int n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

}  // namespace

DateReading readHeaderDate(const std::string& typed)
{
    std::string_view text = typed;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The year must have four digits, so "24-05-01" is not read as a date.
    if (const auto iso = fields(text, '-'); iso && iso->size() == 3 && (*iso)[0].size() == 4)
        return {existing(number((*iso)[0]), number((*iso)[1]), number((*iso)[2])), false};
    if (const auto dotted = fields(text, '.'); dotted && dotted->size() == 3) {
        const std::string_view year = (*dotted)[2];
        // Two digits mean this century: "05.03.24" is 5 March 2024. A year of one or three digits
        // gives no date.
        if (year.size() == 4 || year.size() == 2)
            return {existing(number(year) + (year.size() == 2 ? 2000 : 0), number((*dotted)[1]), number((*dotted)[0])),
                    false};
    }
    if (const auto slashed = fields(text, '/'); slashed && slashed->size() == 3 && (*slashed)[2].size() == 4) {
        const int first = number((*slashed)[0]);
        const int second = number((*slashed)[1]);
        const int year = number((*slashed)[2]);
        const std::optional<HeaderDate> monthFirst = existing(year, first, second);
        const std::optional<HeaderDate> dayFirst = existing(year, second, first);
        // "03/04/2024" could be either day and is left undecided. "25/04/2024" exists only with
        // the day first, and "05/05/2024" is the same day both ways.
        if (monthFirst && dayFirst && first != second)
            return {std::nullopt, true};
        return {monthFirst ? monthFirst : dayFirst, false};
    }
    return {};
}

double spreadsheetDay(const HeaderDate& date)
{
    using namespace std::chrono;
    const sys_days given{year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                        day{static_cast<unsigned>(date.day)}}};
    // Counting from 30 December 1899 makes 1 March 1900 day 61, as spreadsheets number it.
    const sys_days zero{year_month_day{year{1899}, December, day{30}}};
    return static_cast<double>((given - zero).count());
}

}  // namespace calc::teacher_report
