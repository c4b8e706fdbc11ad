// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/report_html.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace calc::report {

namespace {

// Turns tables and their cell texts into HTML for the printed report. tableHtml drives the other
// functions: it escapes each text first, then gives headings their subscripts and line breaks, and
// gives body cells unbreakable spaces, either throughout or just before a unit. The escaping has
// to come first, because the later steps add tags that it would turn into visible text. The
// functions share no state beyond constants, and take their input as UTF-8 bytes.
constexpr std::string_view nonBreakingSpace = "\u00a0";

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A word character as a regular expression without Unicode properties has
// it: an ASCII letter, digit or "_".
bool isWordByte(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '_';
}

bool startsAt(std::string_view text, std::size_t at, std::string_view part)
{
    // substr stops at the end of the text, so a tail shorter than `part` compares unequal. `at`
    // may equal text.size(), which leaves an empty tail, but a larger one throws
    // std::out_of_range.
    return text.substr(at, part.size()) == part;
}

// The length of the UTF-8 character that begins at `at`.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    // Needs at < text.size(). The cast matters where char is signed: bytes from 0x80 up would be
    // negative and pass for ASCII.
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: "ν" starts with 0xCE and takes 2 bytes, "∞" with 0xE2 and
    // takes 3. The cut to the bytes that remain keeps a character broken off at the end from
    // reaching past the text.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

constexpr std::string_view nu = "ν";

// The end of the name's letters from `at`: ASCII letters, and ν.
std::size_t nameEnd(std::string_view text, std::size_t at)
{
    // The result is a byte position, not a count of letters: for "u_A" from 0 it is 1, for "ν_eff"
    // it is 2. Where no letter stands at `at`, it is `at` itself.
    while (at < text.size()) {
        if (isAsciiLetter(text[at]))
            ++at;
        else if (startsAt(text, at, nu))
            at += nu.size();
        else
            break;
    }
    return at;
}

// A word boundary before the character at `at`, the one before it being
// `previous` (a non-word one at the start).
bool boundaryAt(std::string_view text, std::size_t at, bool previousIsWord)
{
    // The end of the text and the bytes of ν count as non-word. So a ν after a space has no
    // boundary before it, and a name can't begin there, though nameEnd accepts ν further on, as in
    // "kν_eff".
    const bool currentIsWord = at < text.size() && isWordByte(text[at]);
    return previousIsWord != currentIsWord;
}

// The end of "name_index" when it begins at `at`, or `at` where it does not.
std::size_t subscriptEnd(std::string_view text, std::size_t at, bool previousIsWord)
{
    if (!boundaryAt(text, at, previousIsWord))
        return at;
    // The name needs at least one letter and an underscore directly after it; "_A" and "uA" both
    // fail here.
    const std::size_t underscore = nameEnd(text, at);
    if (underscore == at || underscore >= text.size() || text[underscore] != '_')
        return at;
    // For "u_A" the underscore is at 1 and the end becomes 3. For "x_12" the end stays at
    // underscore + 1, as no letter follows, and the text is left as it is.
    std::size_t end = underscore + 1;
    while (end < text.size() && isAsciiLetter(text[end]))
        ++end;
    // The index ends a word: a digit or "_" after its letters leaves it.
    if (end == underscore + 1 || (end < text.size() && isWordByte(text[end])))
        return at;
    return end;
}

bool joinsTheSpaceAfter(std::string_view html, std::size_t space)
{
    // A space at the very start has nothing before it, and space - 1 would wrap around.
    if (space == 0)
        return false;
    const char before = html[space - 1];
    // The first three are single bytes; "∞" takes three, so it is compared as a string, and only
    // where three bytes precede the space.
    return isAsciiDigit(before) || before == ')' || before == '%' ||
           (space >= 3 && html.substr(space - 3, 3) == std::string_view("∞"));
}

bool unitAt(std::string_view html, std::size_t at)
{
    // These are matched as beginnings, so "знак" also covers "знаков", and "character" covers
    // "characters".
    static constexpr std::array<std::string_view, 8> units{"%", "В", "А", "Ом", "Вт", "знак", "Ω", "character"};
    if (std::any_of(units.begin(), units.end(), [&](std::string_view unit) { return startsAt(html, at, unit); }))
        return true;
    // V, A and W alone: a Latin unit, not the start of a word.
    return at < html.size() && (html[at] == 'V' || html[at] == 'A' || html[at] == 'W') &&
           (at + 1 == html.size() || !isWordByte(html[at + 1]));
}

// Has to run after htmlEscaped, which would otherwise show the "<br>" as text.
std::string withBreaks(const std::string& html)
{
    std::string out;
    for (const char c : html)
        out += c == '\n' ? std::string("<br>") : std::string(1, c);
    return out;
}

std::string withNonBreakingSpaces(const std::string& html)
{
    std::string out;
    for (const char c : html)
        out += c == ' ' ? std::string(nonBreakingSpace) : std::string(1, c);
    return out;
}

}  // namespace

std::string htmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the original text, so the "&" of an entity just written is not escaped again:
    // "a<b" gives "a&lt;b". A second call on the result would give "a&amp;lt;b", so each text is
    // to be escaped once.
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool alignsAsNumber(const std::string& text)
{
    if (text.empty())
        return false;
    const char first = text.front();
    // Mostly the first character decides, so "12 В" counts as a number too. The minus sign U+2212
    // takes several bytes and needs starts_with. "—" and "∞" count only as the whole text, so a
    // phrase that begins with a dash stays on the left.
    return isAsciiDigit(first) || first == '-' || text.starts_with("\u2212") || first == '[' || first == '(' ||
           text == "—" || text == "∞";
}

std::string subscripted(const std::string& html)
{
    std::string out;
    // Says whether the character just copied was a word character, which subscriptEnd needs to
    // find where a name begins. In "X1u_A" the "u" follows a digit, so nothing becomes a
    // subscript.
    bool previousIsWord = false;
    for (std::size_t at = 0; at < html.size();) {
        if (const std::size_t end = subscriptEnd(html, at, previousIsWord); end != at) {
            // subscriptEnd has already found an underscore right after the name, so this search
            // succeeds at its first position. "u_A" becomes "u<sub>A</sub>".
            const std::size_t underscore = html.find('_', nameEnd(html, at));
            out += html.substr(at, underscore - at) + "<sub>" + html.substr(underscore + 1, end - underscore - 1) +
                   "</sub>";
            // The index ends in a letter, so the next character does not begin a new word after
            // it.
            previousIsWord = true;
            at = end;
            continue;
        }
        // Copies a whole character at a time, so that `at` does not stop inside a multi-byte one
        // and test its later bytes as a name's start.
        const std::size_t length = characterLength(html, at);
        previousIsWord = length == 1 && isWordByte(html[at]);
        out += html.substr(at, length);
        at += length;
    }
    return out;
}

std::string unitsJoined(const std::string& html)
{
    std::string out;
    out.reserve(html.size());
    for (std::size_t at = 0; at < html.size(); ++at) {
        // Both tests look at the input and not at `out`, so spaces already replaced have no effect
        // on later ones. In "5 В" the space at 1 has a digit before it and a unit at 2. Going byte
        // by byte is sound, as no byte of a multi-byte UTF-8 character equals a space.
        if (html[at] == ' ' && joinsTheSpaceAfter(html, at) && unitAt(html, at + 1))
            out += nonBreakingSpace;
        else
            out += html[at];
    }
    return out;
}

std::string tableHtml(const Table& table, TableWidth width)
{
    if (table.rows.empty())
        return {};
    const bool namesAndValues = width == TableWidth::NamesAndValues;
    std::string html = std::string(R"(<table border="1" cellspacing="0" cellpadding="2")") +
                       (namesAndValues ? R"( width="100%")" : "") + "><tr>";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        html += std::string("<th") + (namesAndValues && c == 0 ? R"( width="25%")" : "") + ">" +
                withBreaks(subscripted(htmlEscaped(table.columns[c]))) + "</th>";
    html += "</tr>";
    // Replaces what was built so far, so the heading row goes, and with it the border and the
    // width. A table with no columns at all comes here too, since all_of is true for an empty
    // range.
    if (std::all_of(table.columns.begin(), table.columns.end(), [](const std::string& c) { return c.empty(); }))
        html = R"(<table cellspacing="0" cellpadding="2">)";
    for (const std::vector<std::string>& row : table.rows) {
        html += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A number, a result or an interval is read whole, on one line.
            const bool number = c > 0 && alignsAsNumber(row[c]);
            // "4,52 ± 0,08" gets both its spaces made unbreakable; a text such as "length 5 В"
            // only the one before the unit, so that it can still wrap elsewhere.
            html += std::string("<td") + (number ? R"( align="right")" : "") + ">" +
                    (number ? withNonBreakingSpaces(htmlEscaped(row[c])) : unitsJoined(htmlEscaped(row[c]))) + "</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

}  // namespace calc::report
