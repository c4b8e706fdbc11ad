// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/report_header.h"
#include "calc/text/text.h"

#include <array>
#include <ctime>

#include "calc/field_limits.h"
#include "calc/report/shortened_cell.h"
#include "calc/utf8.h"

namespace calc::report {

namespace {

// What a file name may not hold on the systems a student carries files
// between, and the blanks: each becomes "_".
bool unfit(char c)
{
    // Where char is signed, the bytes of a Cyrillic letter are negative and would pass the test
    // below 0x20; as unsigned they are left alone.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || c == ' ' || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

std::string fileWord(std::string text)
{
    for (char& c : text)
        if (unfit(c))
            c = '_';
    // Dots and underscores at either end would hide the file or look odd.
    const std::size_t first = text.find_first_not_of("._");
    // A text of dots and underscores alone gives no word; blanks count too, being underscores by
    // now.
    if (first == std::string::npos)
        return {};
    // For example, "..a b." has become "..a_b." and leaves as "a_b".
    return text.substr(first, text.find_last_not_of("._") - first + 1);
}

}  // namespace

std::string headerText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const std::string valid = withReplacementCharacters(text);
    for (std::size_t at = 0; at < valid.size(); ++at) {
        const auto c = static_cast<unsigned char>(valid[at]);
        if (c == '\r' && at + 1 < valid.size() && valid[at + 1] == '\n')
            continue;  // CR LF: one break, one space
        // NEL (U+0085), LINE and PARAGRAPH SEPARATOR (U+2028, U+2029).
        const std::string_view rest = std::string_view(valid).substr(at);
        if (rest.substr(0, 2) == "\xC2\x85" || rest.substr(0, 3) == "\xE2\x80\xA8" ||
            rest.substr(0, 3) == "\xE2\x80\xA9") {
            out += ' ';
            // The loop's own step adds one more, so the two or three bytes of the separator are
            // consumed in all.
            at += rest[0] == '\xC2' ? 1 : 2;
            continue;
        }
        // Bytes from 0x80 up are copied as they are, which keeps multi-byte characters whole.
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
    // The limit comes last, so a CR LF pair costs one place, not two.
    return std::string(utf16Prefix(out, sideFieldLimit));
}

ReportHeader keptHeader(const ReportHeader& header)
{
    return {headerText(header.student), headerText(header.group), headerText(header.work), headerText(header.date)};
}

std::string todayIso()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    // Ten characters and the terminator fit in the 16 bytes.
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return {text.data(), length};
}

ReportHeader dated(ReportHeader header)
{
    if (header.date.empty())
        header.date = todayIso();
    return header;
}

Table headerTable(const ReportHeader& header)
{
    Table table{{"", ""}, {}};
    for (const auto& [name, value] :
         {std::pair{text::Id::headerStudent, &header.student}, std::pair{text::Id::headerGroup, &header.group},
          std::pair{text::Id::headerWork, &header.work}, std::pair{text::Id::headerDate, &header.date}})
        if (!value->empty())
            table.rows.push_back({text::say(name), shortenedCell(*value)});
    return table;
}

std::string fileNameFor(const ReportHeader& header, const std::string& extension, const std::string& fallback)
{
    // Without a space, find returns npos and substr keeps the whole text, so "Иванов" and "Иванов
    // Иван" give the same word.
    const std::string surname = header.student.substr(0, header.student.find(' '));
    std::string name;
    for (const std::string& part : {surname, header.group, header.work}) {
        const std::string word = fileWord(part);
        if (!word.empty())
            name += (name.empty() ? "" : "_") + word;
    }
    // A name well below the file systems' 255 bytes, whole characters.
    constexpr std::size_t longest = 120;
    if (name.size() > longest) {
        std::size_t cut = longest;
        // A cut inside a character moves back to its first byte: if a two-byte letter holds bytes
        // 119 and 120, the name ends at 119 bytes and the letter is dropped whole.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    // The extension is added after the cut, so it is never shortened; the fallback is returned as
    // given, with no extension added.
    return name.empty() ? fallback : name + extension;
}

}  // namespace calc::report
