// SPDX-License-Identifier: GPL-3.0-or-later
// The readings file: what people and programs write is read, what cannot be
// read is refused with the line, and what is written reads back the same.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/recorded_resolution.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/readings_file/unreadable_reading.h"
#include "calc/text/text.h"
#include "calc/utf8.h"

namespace {

using namespace calc::readings_file;

// Tests the readings file in both directions: bytes go through readReadingsFile, which yields
// either a ReadingsFile or a ReadFailure with a line and a message, and writeReadingsFile or
// bytesForSaving turns a ReadingsFile back into bytes. Reading keeps cell texts even when they are
// not numbers; unreadableReading is the separate pass that finds those. Further tests cover the
// resolution columns, which let zeros dropped by a spreadsheet be restored with a warning.
// Expected messages are in Russian and the language is shared state, so a test that changes it has
// to set it back.
std::vector<std::pair<std::string, std::string>> pairsOf(const ReadingsFile& file)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Reading& r : file.readings)
        pairs.emplace_back(r.U, r.I);
    return pairs;
}

TEST(ReadingsFile, ReadsWhatSpreadsheetsAndPeopleWrite)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs two = {{"1,47", "0,10"}, {"1,43", "0,25"}};
    const struct {
        const char* name;
        std::string bytes;
        Pairs readings;
    } cases[] = {
        {"as written", "U, В;I, А\r\n1,47;0,10\r\n1,43;0,25\r\n", two},
        {"LF and no header", "1,47;0,10\n1,43;0,25\n", two},
        {"a byte order mark", "\xEF\xBB\xBFU, В;I, А\n1,47;0,10\n1,43;0,25", two},
        {"TAB", "U\tI\n1,47\t0,10\n1,43\t0,25\n", two},
        {"commas with decimal points", "U,I\n1.47,0.10\n1.43,0.25\n", two},
        {"decimal points under ;", "1.47;0.10\n1.43;0.25\n", two},
        {"quoted fields", "\"U, В\";\"I, А\"\n\"1,47\";\"0,10\"\n\"1,43\";0,25\n", two},
        {"blank lines", "\n\nU;I\n\n1,47;0,10\n\n1,43;0,25\n\n", two},
        {"columns named in the other order", "I, А;U, В\n0,10;1,47\n0,25;1,43\n", two},
        {"English headers", "Voltage (V);Current (A)\n1,47;0,10\n1,43;0,25\n", two},
        {"a row number and extra columns", "№;U, В;I, А;комментарий\n1;1,47;0,10;x\n2;1,43;0,25;y\n", two},
        {"spaces round unquoted fields", " 1,47 ; 0,10 \n1,43;0,25\n", two},
        // Kept exactly as typed: trailing zeros, texts that do not read.
        {"texts kept", "U;I\n1,50;abc\n1,4e-1;\n", {{"1,50", "abc"}, {"1,4e-1", ""}}},
        {"a formula as text", "U;I\n'=1+1;0,10\n-1,5;'-x\n", {{"=1+1", "0,10"}, {"-1,5", "-x"}}},
        // Without a heading, the first line reads as numbers; the others are
        // kept as they are.
        {"no heading, a later text", "1,47;0,10\n1,43;abc\n", {{"1,47", "0,10"}, {"1,43", "abc"}}},
    };
    for (const auto& c : cases) {
        const auto read = readReadingsFile(c.bytes, ',');
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read))
            << c.name << ": " << calc::text::say(std::get<ReadFailure>(read).message);
        EXPECT_EQ(pairsOf(std::get<ReadingsFile>(read)), c.readings) << c.name;
    }
    // The window's separator: a point there.
    const auto pointed = readReadingsFile("1,47;0,10\n1,43;0,25\n", '.');
    EXPECT_EQ(pairsOf(std::get<ReadingsFile>(pointed)), (Pairs{{"1.47", "0.10"}, {"1.43", "0.25"}}));
}

TEST(ReadingsFile, ReadsTheMetersAndTheReadingsLeftOut)
{
    const std::string bytes =
        "U, В;I, А;в расчёте\n1,47;0,10;да\n1,43;0,25;нет\n1,38;0,40;\n\n"
        "прибор;класс, %;предел\nвольтметр;1,5;6\nамперметр;2.5;2\n";
    const auto read = readReadingsFile(bytes, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
    const ReadingsFile& file = std::get<ReadingsFile>(read);
    ASSERT_EQ(file.readings.size(), 3u);
    EXPECT_TRUE(file.readings[0].included);
    EXPECT_FALSE(file.readings[1].included);
    EXPECT_TRUE(file.readings[2].included);
    EXPECT_TRUE(file.meters.voltmeter == calc::analysis::MeterEntry::ofClass("1,5", "6"));
    EXPECT_TRUE(file.meters.ammeter == calc::analysis::MeterEntry::ofClass("2,5", "2"));
}

TEST(ReadingsFile, RefusesWhatItCannotReadAndSaysWhere)
{
    std::string eight = "U;I\n";
    for (int k = 0; k < 8; ++k)
        eight += "1,4;0,1\n";
    std::string binary = "1,47;0,10\n";
    binary += '\0';
    const struct {
        const char* name;
        std::string bytes;
        int line;
        const char* message;
    } cases[] = {
        {"empty", "", 0, "в файле меньше двух показаний"},
        {"one reading", "1,47;0,10\n", 0, "в файле меньше двух показаний"},
        {"eight readings", eight, 9, "больше 7 показаний"},
        {"a missing column", "1,47;0,10\n1,43\n", 2, "нет столбца I"},
        {"a header without I", "U, В;x\n1,47;0,10\n", 1, "нет столбца I"},
        {"binary", binary, 0, "это не текстовый файл"},
        {"neither UTF-8 nor Windows-1251 (its one undefined byte)", "U;I\n1,47;0,10\n1,43;0,25\x98\n", 0,
         "файл не в кодировке UTF-8 и не в Windows-1251 (сохраните его как CSV UTF-8)"},
        {"UTF-16 with a lone surrogate", std::string("\xFF\xFEU\0;\0I\0\n\0\x00\xDC", 12), 0,
         "файл начинается как UTF-16, но дальше не UTF-16 (сохраните его как CSV UTF-8)"},
        {"UTF-16 cut short", std::string("\xFF\xFEU\0;", 5), 0,
         "файл начинается как UTF-16, но дальше не UTF-16 (сохраните его как CSV UTF-8)"},
        {"an open quote", "1,47;0,10\n\"1,43;0,25\n", 2, "кавычка не закрыта"},
        {"a header of 32 768 characters", "1,47;0,10\n1,43;0,25\n\nстудент;" + std::string(32768, 'x') + "\n", 4,
         "текст ячейки длиннее 32767 знаков"},
        {"a meter's class of 32 768 characters",
         "1,47;0,10\n1,43;0,25\n\nприбор;класс;предел\nвольтметр;" + std::string(32768, '1') + ";2\n", 5,
         "текст ячейки длиннее 32767 знаков"},
        {"a reading of 1 048 577 characters", "1,47;0,10\n1,43;" + std::string(1048577, '1') + "\n", 2,
         "текст ячейки длиннее 1048576 знаков"},
        {"an unknown meter", "1,47;0,10\n1,43;0,25\n\nприбор;класс;предел\nомметр;1;2\n", 5,
         "неизвестный прибор «омметр»"},
        {"a bad inclusion", "U;I;в расчёте\n1,47;0,10;может быть\n1,43;0,25;да\n", 2,
         "в столбце «в расчёте» не «да» и не «нет»"},
        // Any text of two fields a line would otherwise be typed in.
        {"no heading and no numbers", "hello;world\n1;2;3\n", 1,
         "это не показания: нет ни заголовка столбцов «U, В;I, А», ни чисел U и I"},
        {"no heading, a first line half numbers", "\n1,47;abc\n1,43;0,25\n", 2,
         "это не показания: нет ни заголовка столбцов «U, В;I, А», ни чисел U и I"},
        {"64 MiB and a byte", std::string(maxFileBytes + 1, '1'), 0, "файл больше 64 МБ"},
    };
    for (const auto& c : cases) {
        const auto read = readReadingsFile(c.bytes, ',');
        ASSERT_TRUE(std::holds_alternative<ReadFailure>(read)) << c.name;
        EXPECT_EQ(std::get<ReadFailure>(read).line, c.line) << c.name;
        EXPECT_EQ(calc::text::say(std::get<ReadFailure>(read).message), c.message) << c.name;
    }
}

// A file as Excel saves it on a Russian Windows (CSV in Windows-1251, or
// "Unicode text" in UTF-16 with its byte order mark) reads as the same
// file in UTF-8 does, and says which encoding it was in.
TEST(ReadingsFile, ReadsWindows1251AndUtf16AndSaysSo)
{
    const std::string utf8 = "U, В;I, А\n1,47;0,10\n1,43;0,25\n\nстудент;Ёлкина Щ. «Ю»\nгруппа;ФИ-21 №3\n";
    const auto utf16 = [&utf8](bool bigEndianFirst) {
        std::string out = bigEndianFirst ? "\xFE\xFF" : "\xFF\xFE";
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t length = calc::utf8SequenceAt(utf8, at);
            char32_t c = static_cast<unsigned char>(utf8[at]) & (length == 1 ? 0x7F : length == 2 ? 0x1F : 0x0F);
            for (std::size_t j = 1; j < length; ++j)
                c = (c << 6) | (static_cast<unsigned char>(utf8[at + j]) & 0x3F);
            at += length;
            const char high = static_cast<char>(c >> 8);
            const char low = static_cast<char>(c & 0xFF);
            out += bigEndianFirst ? std::string{high, low} : std::string{low, high};
        }
        return out;
    };
    // Windows-1251: В C2, А C0, с..т, Ё A8, Щ D9, « AB, » BB, № B9.
    const std::string windows1251 =
        "U, \xC2;I, \xC0\n1,47;0,10\n1,43;0,25\n\n\xF1\xF2\xF3\xE4\xE5\xED\xF2;\xA8\xEB\xEA\xE8\xED\xE0 \xD9. "
        "\xAB\xDE\xBB\n\xE3\xF0\xF3\xEF\xEF\xE0;\xD4\xC8-21 \xB9"
        "3\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* warning;
    } files[] = {
        {"UTF-8", utf8, nullptr},
        {"Windows-1251", windows1251, "файл не в UTF-8: прочитан в кодировке Windows-1251"},
        {"UTF-16, little end first", utf16(false), "файл не в UTF-8: прочитан в кодировке UTF-16"},
        {"UTF-16, big end first", utf16(true), "файл не в UTF-8: прочитан в кодировке UTF-16"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const auto read = readReadingsFile(f.bytes, ',');
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
        const ReadingsFile& file = std::get<ReadingsFile>(read);
        EXPECT_EQ(file.readings.size(), 2u);
        EXPECT_EQ(file.header.student, "Ёлкина Щ. «Ю»");
        EXPECT_EQ(file.header.group, "ФИ-21 №3");
        std::vector<std::string> said;
        for (const calc::text::Message& warning : file.warnings)
            said.push_back(calc::text::say(warning));
        EXPECT_EQ(said, f.warning ? std::vector<std::string>{f.warning} : std::vector<std::string>{});
    }
}

// A name written on two lines (by a spreadsheet, or an earlier version of
// the program) reads as one; a reading's cell of two lines reads as it is,
// for the window to say what is wrong with it.
TEST(ReadingsFile, ReadsCellsOfSeveralLines)
{
    const auto read =
        readReadingsFile("1,47;0,10\n\"1,43\n1\";0,25\n\nстудент;\"Иванов\r\nИ. И.\"\nгруппа;\"ФИ\n\n21\"\n", ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
    const ReadingsFile& file = std::get<ReadingsFile>(read);
    EXPECT_EQ(file.readings[1].U, "1,43\n1");
    EXPECT_EQ(file.header.student, "Иванов И. И.");
    EXPECT_EQ(file.header.group, "ФИ  21");
}

// A cell a spreadsheet would run as a formula is written after an
// apostrophe, which the reader removes; a text that begins with
// apostrophes and a formula sign gets one more, so that it keeps its own.
// A cell of a file written before that reads as it did.
TEST(ReadingsFile, AnApostropheTypedIsKept)
{
    const struct {
        const char* text;
        const char* written;
    } cells[] = {
        {"=1+1", "'=1+1"}, {"'=1+1", "''=1+1"}, {"''-x", "'''-x"}, {"'+", "''+"},    {"-5", "-5"},
        {"'-5", "''-5"},   {"'", "'"},          {"'a", "'a"},      {"it's", "it's"}, {"''", "''"},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(writtenCell(c.text, ';'), c.written) << c.text;
        EXPECT_EQ(readCell(c.written), c.text) << c.text;
    }
    // As an earlier version wrote them: "=x" guarded, "'a" as typed.
    for (const auto& [old, read] : {std::pair{"'=x", "=x"}, {"'a", "'a"}, {"''a", "''a"}})
        EXPECT_EQ(readCell(old), read) << old;
}

TEST(ReadingsFile, WritesWhatReadsBackTheSame)
{
    ReadingsFile file;
    file.readings = {{"1,50", "0,10", true},
                     {"=1+1", "@x", true},
                     {"-1,5", "+0,2", false},
                     {"a;b", "say \"hi\"", true},
                     {" 1,4", "", true}};
    file.meters = {calc::analysis::MeterEntry::ofClass("1,5", "6"), calc::analysis::MeterEntry::ofClass("", "0,6")};
    const std::string bytes = writeReadingsFile(file);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("U, В;I, А;разр. U, В;разр. I, А;в расчёте\r\n1,50;0,10;0,01;0,01;да\r\n"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("'=1+1;'@x;"), std::string::npos) << bytes;             // no formula runs
    EXPECT_NE(bytes.find("-1,5;+0,2;0,1;0,1;нет"), std::string::npos) << bytes;  // numbers stay numbers
    EXPECT_NE(bytes.find("\"a;b\";\"say \"\"hi\"\"\""), std::string::npos) << bytes;
    EXPECT_NE(
        bytes.find(
            "\r\n\r\nприбор;вид;класс или a, %;предел или b, ед.\r\nвольтметр;класс;1,5;6\r\nамперметр;класс;;0,6\r\n"),
        std::string::npos)
        << bytes;

    const auto read = readReadingsFile(bytes, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
    const ReadingsFile& back = std::get<ReadingsFile>(read);
    ASSERT_EQ(back.readings.size(), file.readings.size());
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        EXPECT_EQ(back.readings[j].U, file.readings[j].U) << j;
        EXPECT_EQ(back.readings[j].I, file.readings[j].I) << j;
        EXPECT_EQ(back.readings[j].included, file.readings[j].included) << j;
    }
    EXPECT_EQ(back.meters.voltmeter.fields().first, "1,5");
    EXPECT_EQ(back.meters.ammeter.fields().first, "");
    EXPECT_EQ(back.meters.ammeter.fields().second, "0,6");

    // A window with the decimal point writes the decimal comma.
    ReadingsFile pointed;
    pointed.readings = {{"1.47", "0.10", true}, {"1.43", "0.25", true}};
    EXPECT_NE(writeReadingsFile(pointed).find("1,47;0,10;0,01;0,01\r\n1,43;0,25;0,01;0,01\r\n"), std::string::npos);
}

// The header of the report is kept with the readings, its texts exactly as
// typed, and each reading knows the line it came from.
TEST(ReadingsFile, KeepsWhoseWorkItIsAndWhereEachReadingStands)
{
    ReadingsFile file;
    file.readings = {{"1,47", "0,10"}, {"1,43", "0,25"}};
    file.meters = {calc::analysis::MeterEntry::ofClass("1,5", "6"), {}};
    file.header = {"Иванов И. И.", "10.2", "=ЛР 3; вариант \"б\"", "2026-12-25"};
    const std::string bytes = writeReadingsFile(file);
    EXPECT_NE(bytes.find("\r\n\r\nстудент;Иванов И. И.\r\nгруппа;10.2\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nдата;2026-12-25\r\n"), std::string::npos) << bytes;
    const auto read = readReadingsFile(bytes, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
    const ReadingsFile& back = std::get<ReadingsFile>(read);
    EXPECT_EQ(back.header.student, "Иванов И. И.");
    EXPECT_EQ(back.header.group, "10.2");  // a text, not a number to convert
    EXPECT_EQ(back.header.work, "=ЛР 3; вариант \"б\"");
    EXPECT_EQ(back.header.date, "2026-12-25");
    EXPECT_TRUE(back.hasHeader && back.hasMeters);
    EXPECT_EQ(back.meters.voltmeter.fields().second, "6");
    EXPECT_EQ(back.readings[0].line, 2);
    EXPECT_EQ(back.readings[1].line, 3);
    // Without meters, and in English; nothing written where it is empty.
    const auto english = readReadingsFile("U;I\n1,5;0,1\n1,4;0,2\n\nStudent;Smith\n", ',');
    EXPECT_EQ(std::get<ReadingsFile>(english).header.student, "Smith");
    EXPECT_FALSE(std::get<ReadingsFile>(english).hasMeters);
    EXPECT_FALSE(std::get<ReadingsFile>(readReadingsFile("U;I\n1,5;0,1\n1,4;0,2\n", ',')).hasHeader);
    file.header = {};
    EXPECT_EQ(writeReadingsFile(file).find("студент"), std::string::npos);
}

// In English the file's words are English, and it reads back the same in
// either language.
TEST(ReadingsFile, EnglishWordsReadBackInEitherLanguage)
{
    ReadingsFile file;
    file.readings = {{"1,47", "0,10", true}, {"1,43", "0,25", false}};
    file.meters = {calc::analysis::MeterEntry::ofClass("1,5", "6"), {}};
    file.header = {"Smith", "B2", "lab 3", "2026-12-25"};
    calc::text::setLanguage(calc::text::Language::English);
    const std::string bytes = writeReadingsFile(file);
    calc::text::setLanguage(calc::text::Language::Russian);
    for (const char* expected :
         {"U, V;I, A;res. U, V;res. I, A;in fit\r\n1,47;0,10;0,01;0,01;yes\r\n1,43;0,25;0,01;0,01;no\r\n",
          "meter;kind;class or a, %;range or b, digits\r\n", "voltmeter;class;1,5;6\r\n", "student;Smith\r\n"})
        EXPECT_NE(bytes.find(expected), std::string::npos) << expected << "\n" << bytes;
    for (const auto language : {calc::text::Language::Russian, calc::text::Language::English}) {
        calc::text::setLanguage(language);
        const auto read = readReadingsFile(bytes, ',');
        calc::text::setLanguage(calc::text::Language::Russian);
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read));
        const ReadingsFile& back = std::get<ReadingsFile>(read);
        EXPECT_EQ(pairsOf(back), pairsOf(file));
        EXPECT_FALSE(back.readings[1].included);
        EXPECT_EQ(back.meters.voltmeter.fields().second, "6");
        EXPECT_EQ(back.header.work, "lab 3");
    }
}

// Whatever the fields can hold, a file the program writes of them opens
// again: each field at its limit in the widest UTF-8 there is, and one
// full of quotes, which the file doubles.
TEST(ReadingsFile, TheLargestTextsTheFieldsTakeRoundTrip)
{
    const auto repeated = [](const std::string& unit, std::size_t times) {
        std::string text;
        text.reserve(unit.size() * times);
        for (std::size_t j = 0; j < times; ++j)
            text += unit;
        return text;
    };
    for (const std::string unit : {"€", "\""}) {
        const std::string reading = repeated(unit, calc::readingFieldLimit);
        const std::string side = repeated(unit, calc::sideFieldLimit);
        ReadingsFile file;
        for (int k = 0; k < 7; ++k)
            file.readings.push_back({reading, reading, k != 3});
        file.meters = {calc::analysis::MeterEntry::ofClass(side, side),
                       calc::analysis::MeterEntry::ofClass(side, side)};
        file.header = {side, side, side, side};
        const auto saved = bytesForSaving(file);
        ASSERT_TRUE(std::holds_alternative<std::string>(saved))
            << calc::text::say(std::get<calc::files::FileError>(saved).message);
        const std::string& bytes = std::get<std::string>(saved);
        EXPECT_LE(bytes.size(), maxWrittenBytes) << unit;
        const auto read = readReadingsFile(bytes, ',');
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
        const ReadingsFile& back = std::get<ReadingsFile>(read);
        ASSERT_EQ(back.readings.size(), 7u);
        EXPECT_TRUE(back.readings[6].U == reading && back.readings[6].I == reading) << unit;
        EXPECT_FALSE(back.readings[3].included);
        EXPECT_EQ(back.meters.ammeter.fields().second, side);
        EXPECT_EQ(back.header.work, side);
    }
    // A window without limits (calc-script's) may hold more: refused
    // before anything is written, rather than written and never opened.
    ReadingsFile longReading;
    longReading.readings = {{std::string(calc::readingFieldLimit + 1, '1'), "1"}, {"2", "2"}};
    ReadingsFile longRange;
    longRange.readings = {{"1", "1"}, {"2", "2"}};
    longRange.meters.ammeter = calc::analysis::MeterEntry::ofClass("1", std::string(32768, '6'));
    const struct {
        const char* name;
        const ReadingsFile& file;
        const char* message;
    } refusals[] = {
        {"a reading one character past its field", longReading,
         "показания не сохранены: текст ячейки длиннее 1048576 знаков, его не открыть"},
        {"a meter's range past its field", longRange,
         "показания не сохранены: текст ячейки длиннее 32767 знаков, его не открыть"},
    };
    for (const auto& r : refusals) {
        const auto refused = bytesForSaving(r.file);
        ASSERT_TRUE(std::holds_alternative<calc::files::FileError>(refused)) << r.name;
        EXPECT_EQ(calc::text::say(std::get<calc::files::FileError>(refused).message), r.message) << r.name;
    }
}

// A reading that does not read is found with its line, for a report that
// must not pass over it.
// The resolution column as written, as a spreadsheet writes it back, and
// the zeros it gives back to a reading.
TEST(ReadingsFile, RecordsEachResolutionAsAPowerOfTen)
{
    // The cell holds the value of one unit in the last written digit, exponent included. For
    // "1,5e-3" the last digit is tenths, and 0,1 times 1e-3 gives 0,0001; for "1,2e3" it is 0,1
    // times 1000, which is 100. A text that is not a number gets an empty cell.
    const struct {
        const char* reading;
        const char* cell;
    } written[] = {{"1,47", "0,01"}, {"2", "1"},         {"-0,5", "0,1"}, {"1,5e-3", "0,0001"},
                   {"1,2e3", "100"}, {"3e-40", "1e-40"}, {"abc", ""},     {"", ""}};
    for (const auto& w : written)
        EXPECT_EQ(resolutionCell(w.reading), w.cell) << w.reading;

    // The place is the exponent of ten: "0,01" gives -2 and " 100 " gives 2. The value counts and
    // not the spelling, so "0,010" and "1E-02" give -2 as well. Anything but a positive power of
    // ten gives no place, and neither does an exponent as large as the one in "1e999999".
    const struct {
        const char* cell;
        std::optional<long> place;
    } recorded[] = {{"0,01", -2},  {"0.01", -2}, {"1E-02", -2}, {"1e-40", -40},  {" 100 ", 2}, {"1", 0},
                    {"0,010", -2}, {"0,02", {}}, {"11", {}},    {"0", {}},       {"-0,1", {}}, {"", {}},
                    {"1e", {}},    {"e5", {}},   {"1,0,1", {}}, {"1e999999", {}}};
    for (const auto& r : recorded)
        EXPECT_EQ(recordedPlace(r.cell), r.place) << r.cell;

    // Zeros are added only to a plain number that ends before the given place: "3" at -1 becomes
    // "3,0". Nothing is returned when the reading already reaches the place or passes it, as
    // "0,20" and "0,205" do at -2, when it has an exponent or is not a number, or when the place
    // is as far off as -99.
    const struct {
        const char* reading;
        long place;
        std::optional<std::string> restored;
    } zeros[] = {{"0,2", -2, "0,20"}, {"3", -1, "3,0"}, {"-1,4", -3, "-1,400"}, {"0,20", -2, {}}, {"0,205", -2, {}},
                 {"2e-1", -2, {}},    {"4,0l", -2, {}}, {"12", 1, {}},          {"", -2, {}},     {"0,2", -99, {}}};
    for (const auto& z : zeros)
        EXPECT_EQ(withZerosDownTo(z.reading, z.place, ','), z.restored) << z.reading;
}

// What LibreOffice writes back of the program's file, as a Russian user
// saves it: no byte order mark, LF, every row padded to four cells, the
// zeros that end a number dropped.
TEST(ReadingsFile, AResavedFileGetsItsDroppedZerosBackAndSaysSo)
{
    // The row of bare separators is the padded form of the blank line, so it must still end the
    // readings and let the header rows follow.
    const std::string resaved =
        "U, В;I, А;разр. U, В;разр. I, А\n1,4;0,2;0,01;0,01\n1,25;0,35;0,01;0,01\n;;;\n"
        "студент;Иванов;;\nдата;2026-12-25;;\n";
    const auto read = readReadingsFile(resaved, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << calc::text::say(std::get<ReadFailure>(read).message);
    const ReadingsFile& file = std::get<ReadingsFile>(read);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // In the first row both texts end at the tenths while 0,01 is recorded, so each gets one zero.
    // The second row already ends at the hundredths and stays as it is.
    EXPECT_EQ(pairsOf(file), (Pairs{{"1,40", "0,20"}, {"1,25", "0,35"}}));
    EXPECT_EQ(file.header.student, "Иванов");
    ASSERT_EQ(file.warnings.size(), 2U);
    EXPECT_EQ(calc::text::say(file.warnings[0]),
              "строка 2: U «1,4» прочитано как «1,40», по записанному разрешению 0,01: электронная таблица "
              "отбросила нули в конце");
    // With the decimal point of the window, and a resolution that is not one.
    const auto pointed = readReadingsFile("U;I;res. U;res. I\n1.4;0.2;0.05;0.01\n1.25;0.35;0.01;0.01\n", '.');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(pointed));
    // A resolution of 0.05 is ignored, so "1.4" stays as typed, while the valid 0.01 beside it
    // still turns "0.2" into "0.20". Each cell is judged on its own, hence one warning of each
    // kind.
    EXPECT_EQ(pairsOf(std::get<ReadingsFile>(pointed)), (Pairs{{"1.4", "0.20"}, {"1.25", "0.35"}}));
    ASSERT_EQ(std::get<ReadingsFile>(pointed).warnings.size(), 2U);
    EXPECT_EQ(calc::text::say(std::get<ReadingsFile>(pointed).warnings[0]),
              "строка 2: разрешение U «0.05» не степень десяти и не учтено");

    // Without the columns, readings that end at different places are said,
    // once a column; alike ones are not.
    const auto older = readReadingsFile("U;I\n1,4;0,20\n1,25;0,35\n1,10;0,4\n", ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(older));
    const ReadingsFile& o = std::get<ReadingsFile>(older);
    // With no recorded resolution the texts are left alone, because nothing tells how many zeros
    // were dropped; there is one warning for U and one for I.
    ASSERT_EQ(o.warnings.size(), 2U);
    EXPECT_NE(calc::text::say(o.warnings[0]).find("показания U записаны с разным числом знаков («1,4», «1,25»)"),
              std::string::npos);
    // The pair quoted is the first reading and the first one that ends elsewhere: "0,35" agrees
    // with "0,20", so "0,4" is named.
    EXPECT_NE(calc::text::say(o.warnings[1]).find("(«0,20», «0,4»)"), std::string::npos);
    const auto alike = readReadingsFile("U;I\n1,40;0,20\n1,25;0,35\n", ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(alike));
    EXPECT_TRUE(std::get<ReadingsFile>(alike).warnings.empty());
}

TEST(ReadingsFile, FindsTheFirstReadingThatDoesNotRead)
{
    const calc::NumberFormat comma{','};
    const struct {
        const char* bytes;
        std::optional<std::pair<int, std::string>> found;  // the line and why
    } cases[] = {
        {"U;I\n1,5;0,1\n1,4;0,2\n", std::nullopt},
        {"U;I\n1,5;0,1\nabc;0,2\n", std::pair<int, std::string>{3, "показание 2: U «abc» не число"}},
        {"U;I\n1,5;0,1\n1,4;\n", std::pair<int, std::string>{3, "показание 2: нет значения I"}},
        {"U;I\n1,5;0,1\n\n1,4;4,0l\n", std::pair<int, std::string>{4, "показание 2: I «4,0l» не число"}},
        {"U;I\n1e500;0,1\n1,4;0,2\n", std::pair<int, std::string>{2, "показание 1: U «1e500» слишком велико"}},
    };
    for (const auto& c : cases) {
        const auto read = readReadingsFile(c.bytes, ',');
        // These files must still open: a bad cell is no reason for readReadingsFile to refuse
        // them.
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << c.bytes;
        const std::optional<ReadFailure> found = unreadableReading(std::get<ReadingsFile>(read), comma);
        // Both sides must agree before either optional is dereferenced below.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.bytes;
        if (found) {
            EXPECT_EQ(found->line, c.found->first) << c.bytes;
            EXPECT_EQ(calc::text::say(found->message), c.found->second) << c.bytes;
            // inWords puts the line in front of the message, for output that shows only one text.
            EXPECT_EQ(inWords(*found), "строка " + std::to_string(c.found->first) + ": " + c.found->second);
        }
    }
}

}  // namespace
