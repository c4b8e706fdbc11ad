// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/shortened_cell.h"
#include "calc/report/grouped_digits.h"
#include "calc/text/text.h"

#include <cstddef>

namespace calc::report {

namespace {

constexpr std::size_t longestCell = 60;
constexpr std::size_t keptAtEachEnd = 24;

bool continuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character `count` characters from the start begins.
std::size_t byteAfter(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && continuationByte(text[at]))
            ++at;
    }
    return at;
}

// Joins the length and its word into one line.
const char* const noBreakSpace = "\u00A0";

// The Russian plural of "знак" for n.
std::string signsWord(std::size_t n)
{
    return text::say(text::plural(n, text::Id::characterOne));
}

}  // namespace

std::string shortenedCell(const std::string& text)
{
    std::size_t characters = 0;
    for (const char c : text)
        characters += continuationByte(c) ? 0 : 1;
    if (characters <= longestCell)
        return text;
    const std::size_t startEnd = byteAfter(text, keptAtEachEnd);
    const std::size_t endStart = byteAfter(text, characters - keptAtEachEnd);
    return text.substr(0, startEnd) + "…" + text.substr(endStart) + " (" + groupedDigits(characters) + noBreakSpace +
           signsWord(characters) + ")";
}

}  // namespace calc::report
