// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/spreadsheet_cell.h"

#include <cctype>

namespace calc::readings_file {

namespace {

// Makes a text fit for a delimited cell and takes the formula guard off again on reading.
// writtenCell puts the apostrophe in first and decides on quotes afterwards; readCell removes the
// apostrophe alone, so it expects a field already out of its quotes. The separator change and the
// guard share one number test, which accepts "." and "," alike.
bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-] digits [sep digits] [e [+-] digits], with digits on one side of the
// separator at least; the position of the separator, or npos when none.
bool number(std::string_view text, std::size_t& separatorAt)
{
    separatorAt = std::string_view::npos;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && digit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        separatorAt = i++;
        while (i < text.size() && digit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // ".5" and "5." pass, while "." or a lone sign does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < text.size() && digit(text[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    // Anything left over fails the text: a second separator as in "1.2.3", a unit, or a blank at
    // either end.
    return i == text.size();
}

bool formulaSign(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Whether the text is one or more apostrophes and then a formula sign: the
// form a guarded cell has, whose first apostrophe a reader removes.
bool apostrophesBeforeFormulaSign(std::string_view text)
{
    const std::size_t sign = text.find_first_not_of('\'');
    return sign > 0 && sign != std::string_view::npos && formulaSign(text[sign]);
}

}  // namespace

std::string withDecimalSeparator(std::string_view text, char separator)
{
    std::string out(text);
    std::size_t at = 0;
    // "12" is a number but has no separator, and its npos must not be used as an index.
    if (number(text, at) && at != std::string_view::npos)
        out[at] = separator;
    return out;
}

std::string formulaGuarded(std::string_view text)
{
    std::size_t at = 0;
    std::string cell(text);
    // A text that already has the guarded form gets one apostrophe more, so
    // that the one a reader removes is the one written here.
    if (apostrophesBeforeFormulaSign(cell) || (!cell.empty() && formulaSign(cell[0]) && !number(cell, at)))
        cell.insert(cell.begin(), '\'');
    return cell;
}

std::string writtenCell(std::string_view text, char delimiter)
{
    std::string cell = formulaGuarded(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Looks at the guarded text, since that is what gets written. With ";" as the delimiter, "1,5"
    // needs no quotes.
    const bool quoted = cell.find(delimiter) != std::string::npos || cell.find('"') != std::string::npos ||
                        cell.find('\n') != std::string::npos || cell.find('\r') != std::string::npos ||
                        (!cell.empty() && (blank(cell.front()) || blank(cell.back())));
    if (!quoted)
        return cell;
    std::string out = "\"";
    for (const char c : cell) {
        // A quote inside is doubled, so that it does not end the cell: a"b is written as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string readCell(std::string_view field)
{
    if (apostrophesBeforeFormulaSign(field))
        field.remove_prefix(1);
    return std::string(field);
}

}  // namespace calc::readings_file
