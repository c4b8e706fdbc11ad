// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/expected_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "calc/teacher_report/look_alike_letters.h"
#include "calc/teacher_report/row_order.h"

namespace calc::teacher_report {

namespace {

// Reads expected values of the form value:tolerance, either from one "E=" or "r=" option or from a
// table with a line for each student. Both ways end in expectedOf, which cuts the text at its
// colon and has numberOf read each half. The table is cut into lines and then cells, and each
// battery is stored under studentKey, so a lookup has to build its key with that same function.
std::optional<double> numberOf(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, since strtod then stops at the end too. Otherwise the
    // whole text must be consumed: "4,5x" gives none, and so do "nan" and an overflowing "1e999".
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(x) ? std::optional(x) : std::nullopt;
}

std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(';', start);
        std::string cell = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A file with CRLF line ends leaves "\r" on the last cell, which would make its number
        // unreadable.
        while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\r'))
            cell.pop_back();
        while (!cell.empty() && cell.front() == ' ')
            cell.erase(0, 1);
        cells.push_back(cell);
        // The last cell is added before this test, so there is at least one cell, and "a;" gives
        // two, the second empty.
        if (end == std::string::npos)
            return cells;
        start = end + 1;
    }
}

}  // namespace

std::optional<Expected> expectedOf(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::optional<double> value = numberOf(text.substr(0, colon));
    // A second colon stays in this half and makes it unreadable, so "4,5:0,3:1" gives none.
    const std::optional<double> tolerance = numberOf(text.substr(colon + 1));
    if (!value || !tolerance || *tolerance < 0)
        return std::nullopt;
    return Expected{*value, *tolerance};
}

bool takeExpected(const std::string& text, Battery& battery)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = text.substr(0, equals);
    const std::optional<Expected> expected = expectedOf(text.substr(equals + 1));
    // The battery is changed only after both the name and the values are accepted; a refused text
    // leaves it as it was.
    if (!expected || (name != "E" && name != "r"))
        return false;
    (name == "E" ? battery.E : battery.r) = expected;
    return true;
}

std::u32string studentKey(const std::string& student)
{
    return alphabeticalKey(asCyrillic(student));
}

BenchTable readBenchTable(const std::string& text)
{
    BenchTable table;
    // A UTF-8 byte order mark is skipped, or it would become part of the first cell.
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (int line = 1; start < text.size(); ++line) {
        // Without a final newline, find gives npos and the line ends at the text's end; start then
        // passes the size and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string> cells = cellsOf(text.substr(start, end - start));
        start = end + 1;
        if (cells.size() == 1 && cells[0].empty())
            continue;  // an empty line
        Battery battery;
        // The assignments fill the battery while testing it. "Иванов;;1,2:0,3" sets r alone, while
        // "Иванов;;" is refused for having neither.
        const bool good = cells.size() >= 2 && cells.size() <= 3 && !cells[0].empty() &&
                          (cells[1].empty() || (battery.E = expectedOf(cells[1]))) &&
                          (cells.size() < 3 || cells[2].empty() || (battery.r = expectedOf(cells[2]))) &&
                          (battery.E || battery.r);
        if (good) {
            // A later line with the same key replaces the earlier battery.
            table.byStudent[studentKey(cells[0])] = battery;
        } else if (line > 1 || table.byStudent.size() > 0) {
            table.badLine = line;
            return table;
        }
    }
    // A table of no student is no table: its first line is not one.
    if (table.byStudent.empty())
        table.badLine = 1;
    return table;
}

}  // namespace calc::teacher_report
