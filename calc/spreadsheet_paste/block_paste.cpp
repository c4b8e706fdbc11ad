// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/spreadsheet_paste/block_paste.h"

#include <string>

#include "calc/number_text.h"
#include "calc/readings_file/spreadsheet_cell.h"

namespace calc::spreadsheet_paste {

namespace {

// Turns a pasted block of several lines into an ordered list of field and text pairs, or into a
// refusal with a message, and leaves the form itself unchanged. blockPaste cuts the text with
// linesOf, finds the target row with readingRow, then splits each line with cellsOf and checks its
// cells. The list is built only after every cell has passed, so one bad cell means that nothing is
// typed. The first row sets the number of columns that the others must match.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // CR followed by LF is one break, so "1\r\n2" gives two lines and not three; a lone CR
            // or a lone LF ends a line too.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    // The text after the last break is a line as well, so a block without a closing break keeps
    // its last row. Blank lines are dropped only at the end; one in the middle stays, which keeps
    // the row numbers in the messages equal to the pasted lines.
    lines.push_back(line);
    // A spreadsheet ends the last row with a line break too.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    return lines;
}

// A row's cells: split at TABs where it has any, else at ";", else at runs
// of spaces.
std::vector<std::string> cellsOf(const std::string& line)
{
    const auto split = [&line](char delimiter) {
        std::vector<std::string> cells;
        std::string cell;
        for (const char c : line) {
            if (c == delimiter) {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
        }
        // Pushed even when empty: "1;" gives two cells, the second one empty.
        cells.push_back(cell);
        for (std::string& c : cells) {
            const std::size_t first = c.find_first_not_of(' ');
            c = first == std::string::npos ? std::string() : c.substr(first, c.find_last_not_of(' ') - first + 1);
        }
        return cells;
    };
    if (line.find('\t') != std::string::npos)
        return split('\t');
    if (line.find(';') != std::string::npos)
        return split(';');
    std::vector<std::string> cells;
    std::string cell;
    for (const char c : line) {
        if (c == ' ') {
            // Empty cells are skipped here, unlike in split, so several spaces count as one
            // separator and leading spaces add no cell.
            if (!cell.empty())
                cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    // A line with nothing but spaces still gives one empty cell, so every row has a cells[0].
    if (!cell.empty() || cells.empty())
        cells.push_back(cell);
    return cells;
}

// Sets voltage only when it finds the field among the rows; for any other control it gives none
// and leaves voltage as it was.
std::optional<int> readingRow(ControlId field, bool& voltage)
{
    for (int k = 1; k <= maxRows; ++k) {
        if (field == voltageField(k)) {
            voltage = true;
            return k;
        }
        if (field == currentField(k)) {
            voltage = false;
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::variant<Typing, Refusal>> blockPaste(const Controls& form, ControlId field, std::string_view text,
                                                        const NumberFormat& format)
{
    const std::vector<std::string> lines = linesOf(text);
    // Past this point there are at least two lines, so rows.front() exists once the loop is done.
    if (lines.size() <= 1)
        return std::nullopt;
    bool voltage = true;
    const std::optional<int> fieldRow = readingRow(field, voltage);
    const bool intoCount = field == countField();
    if (!fieldRow && !intoCount)
        return Refusal{text::message(text::Id::pasteWhere)};

    std::vector<std::vector<std::string>> rows;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        std::vector<std::string> cells = cellsOf(lines[j]);
        if (cells.size() > 2)
            return Refusal{text::message(text::Id::pasteMoreThanTwoColumns, {std::to_string(j + 1)})};
        if (!rows.empty() && cells.size() != rows.front().size())
            return Refusal{text::message(text::Id::pasteOtherColumnCount, {std::to_string(j + 1)})};
        for (std::string& cell : cells) {
            // The cell is rewritten in place, so the text that is typed later is the same text
            // that was parsed here.
            cell = readings_file::withDecimalSeparator(cell, format.decimalSeparator);
            if (!TryParseValue(cell, format))
                return Refusal{text::message(text::Id::pasteNotNumber, {std::to_string(j + 1), cell})};
        }
        rows.push_back(std::move(cells));
    }
    const bool twoColumns = rows.front().size() == 2;
    const int n = static_cast<int>(rows.size());

    Typing typing;
    int first = fieldRow.value_or(1);
    if (intoCount) {
        if (!twoColumns)
            return Refusal{text::message(text::Id::pasteCountTakesTwoColumns)};
        if (n < 2 || n > maxRows)
            return Refusal{text::message(text::Id::pasteCountOutOfRange, {std::to_string(n)})};
        // The count comes first in the list, so that typing in order sets the number of rows
        // before filling them.
        typing.emplace_back(countField(), std::to_string(n));
        first = 1;
    } else {
        const std::optional<std::int32_t> count = TryParseCount(form.text(countField()));
        // Rows from the target down to the count, both included: a count of 5 and a paste at row 3
        // leave 5 - 3 + 1 = 3. A count that does not parse or is out of range leaves 0, which
        // refuses the block.
        const int room = count && *count >= 2 && *count <= maxRows ? *count - first + 1 : 0;
        if (n > room)
            return Refusal{text::message(text::Id::pasteNoRoom, {std::to_string(n), std::to_string(room)})};
    }
    for (int j = 0; j < n; ++j) {
        const auto& cells = rows[static_cast<std::size_t>(j)];
        // j counts rows of the block and k rows of the form; the checks above keep k within
        // maxRows.
        const int k = first + j;
        if (twoColumns) {
            typing.emplace_back(voltageField(k), cells[0]);
            typing.emplace_back(currentField(k), cells[1]);
        } else {
            typing.emplace_back(voltage ? voltageField(k) : currentField(k), cells[0]);
        }
    }
    return typing;
}

}  // namespace calc::spreadsheet_paste
