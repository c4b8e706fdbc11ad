// SPDX-License-Identifier: GPL-3.0-or-later
// The readings file: what people and programs write is read, what cannot be
// read is refused with the line, and what is written reads back the same.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "calc/readings_file/latest_file_writer.h"
#include "calc/readings_file/readings_file.h"
#include "tests/calc/temporary_folder.h"

namespace {

using namespace calc::readings_file;

// Tests two things: the conversion between bytes and a ReadingsFile, and the writer that puts
// bytes on disk. The first group passes bytes to readReadingsFile, checks the readings, the meters
// or the failure with its line, and then reads back what writeReadingsFile made. The last test
// gives LatestFileWriter many versions for one path and checks the file after wait and again after
// the writer is destroyed.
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
    // Shared by the cases that differ only in layout. Points in the input come back as commas,
    // because the separator passed to the reader is a comma.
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
        {"texts kept", "1,50;abc\n1,4e-1;\n", {{"1,50", "abc"}, {"1,4e-1", ""}}},
        {"a formula as text", "'=1+1;0,10\n-1,5;'-x\n", {{"=1+1", "0,10"}, {"-1,5", "-x"}}},
    };
    for (const auto& c : cases) {
        const auto read = readReadingsFile(c.bytes, ',');
        // The failure is read out of the variant only if the assertion fails, so this does not
        // throw after a successful read.
        ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << c.name << ": " << std::get<ReadFailure>(read).message;
        EXPECT_EQ(pairsOf(std::get<ReadingsFile>(read)), c.readings) << c.name;
    }
    // The window's separator: a point there.
    const auto pointed = readReadingsFile("1,47;0,10\n1,43;0,25\n", '.');
    // Only the separator changes; the final zero of "0.10" stays, as the readings are kept as
    // texts.
    EXPECT_EQ(pairsOf(std::get<ReadingsFile>(pointed)), (Pairs{{"1.47", "0.10"}, {"1.43", "0.25"}}));
}

TEST(ReadingsFile, ReadsTheMetersAndTheReadingsLeftOut)
{
    // Covers the three states of the inclusion cell: yes, no and empty, where empty counts as yes.
    // The meter table starts after the blank line, and its "2.5" comes back with a comma.
    const std::string bytes = "U, В;I, А;в расчёте\n1,47;0,10;да\n1,43;0,25;нет\n1,38;0,40;\n\n"
                              "прибор;класс, %;предел\nвольтметр;1,5;6\nамперметр;2.5;2\n";
    const auto read = readReadingsFile(bytes, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << std::get<ReadFailure>(read).message;
    const ReadingsFile& file = std::get<ReadingsFile>(read);
    ASSERT_EQ(file.readings.size(), 3u);
    EXPECT_TRUE(file.readings[0].included);
    EXPECT_FALSE(file.readings[1].included);
    EXPECT_TRUE(file.readings[2].included);
    EXPECT_EQ(file.meters.voltmeter.accuracyClass, "1,5");
    EXPECT_EQ(file.meters.voltmeter.range, "6");
    EXPECT_EQ(file.meters.ammeter.accuracyClass, "2,5");
    EXPECT_EQ(file.meters.ammeter.range, "2");
}

TEST(ReadingsFile, RefusesWhatItCannotReadAndSaysWhere)
{
    std::string eight = "U;I\n";
    for (int k = 0; k < 8; ++k)
        eight += "1,4;0,1\n";
    std::string binary = "1,47;0,10\n";
    // The NUL is added separately, since a string literal would be cut off at it.
    binary += '\0';
    const struct {
        const char* name;
        std::string bytes;
        // Zero stands for a failure of the whole file; otherwise it is the line, counted from 1
        // with blank lines included. An open quote is reported on the line where it starts.
        int line;
        const char* message;
    } cases[] = {
        {"empty", "", 0, "в файле меньше двух показаний"},
        {"one reading", "1,47;0,10\n", 0, "в файле меньше двух показаний"},
        {"eight readings", eight, 9, "больше 7 показаний"},
        {"a missing column", "1,47;0,10\n1,43\n", 2, "нет столбца I"},
        {"a header without I", "U, В;x\n1,47;0,10\n", 1, "нет столбца I"},
        {"binary", binary, 0, "это не текстовый файл"},
        {"CP1251", "\xD3, \xC2;I\n1,47;0,10\n1,43;0,25\n", 0,
         "файл не в кодировке UTF-8 (сохраните его как CSV UTF-8)"},
        {"an open quote", "1,47;0,10\n\"1,43;0,25\n", 2, "кавычка не закрыта"},
        {"a cell of two lines", "1,47;0,10\n\"1,43\n1\";0,25\n", 2, "перенос строки внутри ячейки"},
        {"an unknown meter", "1,47;0,10\n1,43;0,25\n\nприбор;класс;предел\nомметр;1;2\n", 5,
         "неизвестный прибор «омметр»"},
        {"a bad inclusion", "U;I;в расчёте\n1,47;0,10;может быть\n1,43;0,25;да\n", 2,
         "в столбце «в расчёте» не «да» и не «нет»"},
        {"1 MB and a byte", std::string(maxFileBytes + 1, '1'), 0, "файл больше 1 МБ"},
    };
    for (const auto& c : cases) {
        const auto read = readReadingsFile(c.bytes, ',');
        ASSERT_TRUE(std::holds_alternative<ReadFailure>(read)) << c.name;
        EXPECT_EQ(std::get<ReadFailure>(read).line, c.line) << c.name;
        EXPECT_EQ(std::get<ReadFailure>(read).message, c.message) << c.name;
    }
}

TEST(ReadingsFile, WritesWhatReadsBackTheSame)
{
    ReadingsFile file;
    // Chosen for what a CSV file could alter: formula starts, signs, a separator, quotes, an outer
    // space and an empty cell. Signed numbers must not get the apostrophe that formulas get.
    file.readings = {{"1,50", "0,10", true}, {"=1+1", "@x", true}, {"-1,5", "+0,2", false},
                     {"a;b", "say \"hi\"", true}, {" 1,4", "", true}};
    file.meters = {{"1,5", "6"}, {"", "0,6"}};
    const std::string bytes = writeReadingsFile(file);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("U, В;I, А;в расчёте\r\n1,50;0,10;да\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("'=1+1;'@x;"), std::string::npos) << bytes;  // no formula runs
    EXPECT_NE(bytes.find("-1,5;+0,2;нет"), std::string::npos) << bytes;  // numbers stay numbers
    EXPECT_NE(bytes.find("\"a;b\";\"say \"\"hi\"\"\""), std::string::npos) << bytes;
    // The ammeter has no class, yet its row is written with an empty cell, so the range is not
    // lost.
    EXPECT_NE(bytes.find("\r\n\r\nприбор;класс, %;предел\r\nвольтметр;1,5;6\r\nамперметр;;0,6\r\n"),
              std::string::npos)
        << bytes;

    const auto read = readReadingsFile(bytes, ',');
    ASSERT_TRUE(std::holds_alternative<ReadingsFile>(read)) << std::get<ReadFailure>(read).message;
    const ReadingsFile& back = std::get<ReadingsFile>(read);
    ASSERT_EQ(back.readings.size(), file.readings.size());
    // The texts must match exactly, so the quoting and the apostrophes have to be undone on
    // reading.
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        EXPECT_EQ(back.readings[j].U, file.readings[j].U) << j;
        EXPECT_EQ(back.readings[j].I, file.readings[j].I) << j;
        EXPECT_EQ(back.readings[j].included, file.readings[j].included) << j;
    }
    EXPECT_EQ(back.meters.voltmeter.accuracyClass, "1,5");
    EXPECT_EQ(back.meters.ammeter.accuracyClass, "");
    EXPECT_EQ(back.meters.ammeter.range, "0,6");

    // A window with the decimal point writes the decimal comma.
    ReadingsFile pointed;
    pointed.readings = {{"1.47", "0.10", true}, {"1.43", "0.25", true}};
    // The rows end after I: with no reading left out there is no inclusion cell, unlike in the
    // file above.
    EXPECT_NE(writeReadingsFile(pointed).find("1,47;0,10\r\n1,43;0,25\r\n"), std::string::npos);
}

// The newest bytes asked for win, and nothing asked for is lost when the
// writer goes.
TEST(LatestFileWriter, WritesTheNewestBytesAndWhatIsPendingAtTheEnd)
{
    testing_support::TemporaryFolder folder;
    const std::string path = folder.file("last.csv");
    // Opened in binary so that the bytes are compared untouched. A file that cannot be opened
    // gives an empty string, which fails the comparisons below.
    const auto contents = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        // Lives in a block of its own so that its destructor runs before the last checks.
        LatestFileWriter writer;
        for (int k = 0; k < 50; ++k)
            writer.write(path, "version " + std::to_string(k));
        // The file may be read only after this. Of the 50 versions, 0 to 49, only the last has to
        // be there; the test does not ask whether earlier ones reached the disk.
        writer.wait();
        EXPECT_EQ(contents(path), "version 49");
        // No wait follows on purpose: the destructor at the end of the block must finish this
        // write, or the check after it would still find "version 49".
        writer.write(path, "at the end");
    }
    EXPECT_EQ(contents(path), "at the end");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"last.csv"});  // no temporary file left
}

}  // namespace
