// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/look_alike_letters.h"

#include <cstring>
#include <string_view>

namespace calc::teacher_report {

namespace {

// The Cyrillic twin of a Latin letter, or none.
const char* twinOf(char latin)
{
    static constexpr std::string_view from = "ABCEHKMOPTXYaceopxy";
    static const char* const to[] = {"А", "В", "С", "Е", "Н", "К", "М", "О", "Р", "Т",
                                     "Х", "У", "а", "с", "е", "о", "р", "х", "у"};
    const std::size_t at = from.find(latin);
    return at == std::string_view::npos ? nullptr : to[at];
}

// Cyrillic letters in UTF-8 begin with 0xD0 or 0xD1 (U+0400 to U+047F).
bool holdsCyrillic(std::string_view word)
{
    return word.find('\xD0') != std::string_view::npos || word.find('\xD1') != std::string_view::npos;
}

// Calls `take(word, isWord)` for each run of the text between spaces and
// for each space.
template <typename Take>
void eachWord(const std::string& text, Take take)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        take(std::string_view(text).substr(start, end - start));
        if (space == std::string::npos)
            break;
        take(std::string_view(" "));
        start = space + 1;
    }
}

}  // namespace

std::string asCyrillic(const std::string& text)
{
    std::string out;
    eachWord(text, [&](std::string_view word) {
        const bool mixed = holdsCyrillic(word);
        for (const char c : word) {
            const char* twin = mixed ? twinOf(c) : nullptr;
            out += twin != nullptr ? std::string(twin) : std::string(1, c);
        }
    });
    return out;
}

std::string latinLookAlikes(const std::string& text)
{
    std::string found;
    eachWord(text, [&](std::string_view word) {
        if (!holdsCyrillic(word))
            return;
        for (const char c : word)
            if (twinOf(c) != nullptr)
                found += c;
    });
    return found;
}

}  // namespace calc::teacher_report
