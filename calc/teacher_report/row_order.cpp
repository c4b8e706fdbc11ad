// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/row_order.h"

#include <algorithm>
#include <tuple>

#include "calc/teacher_report/look_alike_letters.h"
#include "calc/teacher_report/verdict.h"
#include "calc/utf8.h"

namespace calc::teacher_report {

namespace {

constexpr char32_t cyrillicA = U'а';
constexpr char32_t cyrillicYa = U'я';

// The next code point of UTF-8 text at i, moving i past it; U+FFFD for a
// byte that does not begin one.
char32_t nextCodePoint(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

// Case folded, and spaced so that ё sorts between е and ж.
char32_t keyOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    else if (c >= U'А' && c <= U'Я')
        c += cyrillicA - U'А';
    else if (c == U'Ё')
        c = U'ё';
    if (c >= cyrillicA && c <= cyrillicYa)
        return 0x10000 + 2 * (c - cyrillicA) + (c > U'е' ? 2 : 0);
    if (c == U'ё')
        return 0x10000 + 2 * (U'е' - cyrillicA) + 1;
    return c;
}

}  // namespace

std::u32string alphabeticalKey(const std::string& text)
{
    const std::string readable = withReplacementCharacters(text);
    std::u32string key;
    for (std::size_t i = 0; i < readable.size();)
        key += keyOf(nextCodePoint(readable, i));
    return key;
}

void sortRows(std::vector<FileSummary>& rows, RowOrder order)
{
    if (order == RowOrder::Files)
        return;
    // A row without a name or a group after those with one.
    const auto given = [](const std::string& text) {
        return text.empty() ? std::u32string(1, U'\U0010FFFF') : alphabeticalKey(asCyrillic(text));
    };
    const auto keys = [order, &given](const FileSummary& s) {
        const std::u32string student = given(s.header.student);
        // A group written "ФИ 22" and "ФИ-22" stays together.
        const std::u32string group = s.header.group.empty() ? given(s.header.group) : groupKey(s.header.group);
        const std::u32string file = alphabeticalKey(s.file);
        if (order == RowOrder::Name)
            return std::make_tuple(student, group, file);
        if (order == RowOrder::Group)
            return std::make_tuple(group, student, file);
        return std::make_tuple(file, std::u32string(), std::u32string());
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&keys](const FileSummary& a, const FileSummary& b) { return keys(a) < keys(b); });
}

}  // namespace calc::teacher_report
