// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calc/quoting.h"
#include "calc/readings_file/readings_file.h"
#include "calc/report/report_header.h"
#include "tests/support/temporary_folder.h"

namespace {

// Feeds short scripts to calcscript::runScript through string streams and compares the exit
// status, the printed output and the diagnostics with what is expected. A malformed line ends a
// script with status 2, while a refused control or a failed command is reported in the output and
// leaves the status 0, so tests of failures read the text as well. Scripts share no streams; what
// one leaves for the next goes through files in a TemporaryFolder. Paths enter a script by way of
// calc::quote, whose escapes are tested first.
struct Outcome {
    int status;
    std::string out;
    std::string diagnostics;
};

// The separator is the one the script starts with; a "separator" command in the script can still
// change it.
Outcome run(const std::string& script, char separator = '.')
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream diagnostics;
    const int status = calcscript::runScript(in, out, diagnostics, separator);
    return {status, out.str(), diagnostics.str()};
}

TEST(Quoting, EscapesRoundTripAndControlBytesShowAsHex)
{
    std::size_t pos = 0;
    // The raw literal hands the backslashes to unquote untouched, so it is unquote that decodes
    // them and not the C++ compiler.
    const auto text = calc::unquote(R"("a\"b\\c\td\ne\rf\x01\x7Fнет" rest)", pos);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "a\"b\\c\td\ne\rf\x01\x7f"
              "нет");
    // The position ends just past the closing quote, counted in bytes: 25 up to the end of \x7F, 6
    // for the three two-byte Cyrillic letters and 1 for the quote make 32.
    EXPECT_EQ(pos, 32u);
    // Quoting is no exact mirror of unquoting: \x7F is read as an escape, but the byte 0x7f is
    // written back raw, while 0x01 is written as hex.
    EXPECT_EQ(calc::quote(*text), R"("a\"b\\c\td\ne\rf\x01)"
                                  "\x7f"
                                  R"(нет")");
    EXPECT_EQ(calc::quote("\x1f\x1b"), R"("\x1f\x1b")");
    // In turn: no closing quote, an unknown escape, one hex digit where two are needed, a digit
    // that is not hex, no opening quote, and a last quote that is escaped and so closes nothing.
    for (const char* bad : {R"("abc)", R"("\q")", R"("\x4")", R"("\xg0")", R"(abc)", R"("ab\)"}) {
        // unquote takes the position by reference, so it is set back to the first byte for each
        // text.
        pos = 0;
        EXPECT_FALSE(calc::unquote(bad, pos)) << bad;
    }
}

TEST(ScriptRunner, MalformedLinesStopWithStatus2NamingTheLine)
{
    // Besides wrong words and wrong numbers of arguments, the list holds separators that would be
    // ambiguous inside a number (a digit, a sign, the exponent letter), a lone first byte of a
    // two-byte UTF-8 letter, and row numbers on either side of 1 to 7.
    const char* bad[] = {
        "frobnicate",
        "type edInput1 3",
        "type edInput1",
        "type edInput1 \"3\" extra",
        "type edInput1 \"3\"x",
        "type bbRun \"3\"",
        "type edInput99 \"3\"",
        "click edInput1",
        "click Memo1",
        "click",
        "print",
        "print edInput1 nosuch",
        "separator",
        "separator ,,",
        "separator , .",
        "separator 5",
        "separator -",
        "separator +",
        "separator e",
        "separator E",
        "separator \xd0",
        "separator \x7f",
        "meters \"1\" \"2\" \"3\"",
        "meters 1 2 3 4",
        "analysis now",
        "exclude 8",
        "exclude 0",
        "include",
        "exclude \"3\"",
        "reset now",
        "focus edInput1",
        "state x",
        "\"type\" edInput1 \"3\"",
        "type edInput1 \"unterminated",
    };
    for (const char* line : bad) {
        // The bad line is the fourth: the print, the empty line and the comment before it are
        // counted too.
        const Outcome r = run(std::string("print bbRun\n\n# comment\n") + line + "\nprint bbRun2\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.out, "bbRun enabled\n") << line;  // nothing after the bad line runs
        EXPECT_NE(r.diagnostics.find("line 4"), std::string::npos) << line << ": " << r.diagnostics;
    }
}

// A script that begins with a byte order mark, as Windows' Notepad saves
// UTF-8, runs as one without; a mark anywhere else is a word like others.
TEST(ScriptRunner, AByteOrderMarkBeforeTheFirstLineIsNoWord)
{
    // The \xBF escape ends here only because "t" is no hex digit; a command beginning with a
    // letter from a to f would need the literal split after the mark.
    const Outcome marked = run("\xEF\xBB\xBFtype edInput1 \"3\"\nprint edInput1\n");
    EXPECT_EQ(marked.status, 0) << marked.diagnostics;
    EXPECT_EQ(marked.out, "edInput1 \"3\" enabled\n");
    // On the second line the mark sticks to "print", which makes an unknown command and so status
    // 2.
    const Outcome later = run("print edInput1\n\xEF\xBB\xBFprint edInput1\n");
    EXPECT_EQ(later.status, 2);
}

TEST(ScriptRunner, PrintsEachKindOfControlAndRefusesDisabledOnes)
{
    // With no count typed yet, row 1 and bbRun2 are disabled. The script receives the two
    // characters \t, types a real tab, and print escapes it again.
    const Outcome r = run(
        "type edInput2 \"1\"\nclick bbRun2\ntype edInput1 \"x\\ty\"\nprint edInput1 edInput2 lbOutPut bbRun2\nfocus\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "refused edInput2\nrefused bbRun2\n"
              "edInput1 \"x\\ty\" enabled\nedInput2 \"\" disabled\nlbOutPut hidden\nbbRun2 disabled\n"
              "focus edInput1\n");
}

TEST(ScriptRunner, HandlerErrorsPrintTheErrorBoxTextAndTheScriptGoesOn)
{
    // The box quotes the text without its outer spaces, and the empty field printed last shows
    // that reset still ran after the error.
    const Outcome r = run("type edInput1 \" abc \"\nclick bbRun\nreset\nprint edInput1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "error EConvertError \"'abc' is not a valid integer value.\"\nedInput1 \"\" enabled\n");
}

TEST(ScriptRunner, SeparatorChangesHowNumbersAreReadAndIsKeptByReset)
{
    // Rows (1,4 V; 0,2 A) and (1,2 V; 0,4 A) give r = 0,2 / 0,2 = 1 and E = 1,4 + 1 · 0,2 = 1,6,
    // the value expected in edOutput1.
    const std::string cycle =
        "type edInput1 \"2\"\ntype edInput2 \"1,4\"\ntype edInput3 \"1,2\"\n"
        "type edInput9 \"0,2\"\ntype edInput10 \"0,4\"\nclick bbRun\nprint edOutput1\n";
    EXPECT_EQ(run(cycle).out,
              "error EConvertError \"'1,4' is not a valid floating point value.\"\n"
              "edOutput1 \"\" enabled\n");
    // The reset stands between the separator and the readings, so 1,6 comes out only if reset
    // leaves the separator alone.
    EXPECT_EQ(run("separator ,\nreset\n" + cycle).out, "edOutput1 \"1,6\" enabled\n");
    EXPECT_EQ(run(cycle, ',').out, "edOutput1 \"1,6\" enabled\n");
}

}  // namespace

namespace {

using testing_support::TemporaryFolder;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a save writes, an open types back in through the handlers: the
// count, the readings as typed, the meters and the readings left out.
TEST(ScriptRunner, SavesAndOpensAReadingsFile)
{
    TemporaryFolder folder;
    const std::string path = folder.file("показания.csv");
    const Outcome saved =
        run("separator ,\n"
            "type edInput1 \"3\"\ntype edInput2 \"1,50\"\ntype edInput3 \"=1+1\"\ntype edInput4 \"1,38\"\n"
            "type edInput9 \"0,10\"\ntype edInput10 \"0,25\"\ntype edInput11 \"0,40\"\n"
            "meters \"1,5\" \"6\" \"\" \"\"\nexclude 3\n"
            "save " +
                calc::quote(path) + "\n",
            ',');
    ASSERT_EQ(saved.status, 0) << saved.diagnostics;
    EXPECT_EQ(saved.out, "");
    // Two decimals in "1,50" give the resolution 0,01. "=1+1" is no number, so its resolution
    // stays empty, and it gets an apostrophe in front, which the open below takes off again. Row 3
    // carries "нет" from the exclude command.
    EXPECT_EQ(
        readAll(path),
        "\xEF\xBB\xBFU, В;I, А;разр. U, В;разр. I, А;в расчёте\r\n1,50;0,10;0,01;0,01;да\r\n'=1+1;0,25;;0,01;да\r\n"
        "1,38;0,40;0,01;0,01;нет\r\n"
        "\r\nприбор;вид;класс или a, %;предел или b, ед.\r\nвольтметр;класс;1,5;6\r\nамперметр;класс;;\r\n"
        // The date of the measurement, today's where none was typed.
        "\r\nстудент;\r\nгруппа;\r\nработа;\r\nдата;" +
            calc::report::todayIso() + "\r\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"показания.csv"});  // nothing else left beside it

    // Opened in the middle of another cycle: cleared first, then typed.
    const Outcome opened =
        run("separator ,\ntype edInput1 \"5\"\ntype edInput6 \"9\"\n"
            "open " +
                calc::quote(path) +
                "\n"
                "print edInput1 edInput2 edInput3 edInput4 edInput5 edInput6 edInput9\nanalysis\n",
            ',');
    ASSERT_EQ(opened.status, 0) << opened.diagnostics;
    EXPECT_NE(opened.out.find("edInput1 \"3\" enabled\nedInput2 \"1,50\" enabled\nedInput3 \"=1+1\" enabled\n"
                              "edInput4 \"1,38\" enabled\nedInput5 \"\" disabled\nedInput6 \"\" disabled\n"
                              "edInput9 \"0,10\" enabled\n"),
              std::string::npos)
        << opened.out;
    EXPECT_NE(opened.out.find("\"excluded\":[3]"), std::string::npos);
    EXPECT_NE(opened.out.find("\"V\":{\"state\":\"ok\""), std::string::npos);
}

// A header given on two lines is kept on one: the file saved with it opens.
TEST(ScriptRunner, AHeaderOnTwoLinesSavesAFileThatOpens)
{
    TemporaryFolder folder;
    const std::string path = calc::quote(folder.file("r.csv"));
    // The doubled backslash keeps the header command on one script line; the break appears only
    // once the text is unquoted.
    const Outcome done =
        run("separator ,\ntype edInput1 \"2\"\ntype edInput2 \"1,50\"\ntype edInput3 \"1,38\"\n"
            "type edInput9 \"0,10\"\ntype edInput10 \"0,40\"\n"
            "header \"Иванов\\nИ. И.\" \"ФИ-21\" \"ЛР 3\" \"2026-12-25\"\n"
            "save " +
                path + "\nclick Button1\nopen " + path + "\nanalysis\n",
            ',');
    ASSERT_EQ(done.status, 0) << done.diagnostics;
    // A failed save or open would still leave status 0, so the output is searched for an error
    // line.
    EXPECT_EQ(done.out.find("error"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\"student\":\"Иванов И. И.\""), std::string::npos) << done.out;
}

// Neither a file that cannot be read nor one that cannot be written
// changes the window or leaves anything behind.
TEST(ScriptRunner, FileErrorsSayWhyAndChangeNothing)
{
    TemporaryFolder folder;
    const std::string eight = folder.file("eight.csv");
    {
        // The enclosing block closes the stream, so the rows are on the disk before a script opens
        // the file.
        std::ofstream out(eight, std::ios::binary);
        for (int k = 0; k < 8; ++k)
            out << "1,4;0,1\n";
    }
    // The paths under /dev and /proc and the English system messages tie these cases to Linux and
    // to a locale that leaves those messages untranslated.
    const struct {
        std::string command;
        std::string error;
    } cases[] = {
        {"open " + calc::quote(folder.file("no such.csv")),
         "error EInOutError \"не удалось открыть файл: No such file or directory\""},
        {"open " + calc::quote(folder.file("")), "error EInOutError \"это папка, а не файл\""},
        {"open \"/dev/zero\"", "error EInOutError \"это не обычный файл\""},
        // A file that opens but cannot be read, whoever reads it.
        {"open \"/proc/self/mem\"", "error EInOutError \"не удалось прочитать файл: Input/output error\""},
        {"open " + calc::quote(eight), "error EReadError \"строка 8: больше 7 показаний\""},
        {"save " + calc::quote(folder.file("no/such/folder.csv")),
         "error EInOutError \"не удалось создать файл в папке " + folder.file("no/such") +
             ": No such file or directory\""},
        {"save \"/dev/full\"", "error EInOutError \"это не обычный файл\""},
    };
    for (const auto& c : cases) {
        // Readings are typed before the command and printed after it, so a failed open that had
        // already cleared or filled a field would show.
        const Outcome outcome =
            run("separator ,\ntype edInput1 \"2\"\ntype edInput2 \"1,5\"\n" + c.command + "\nprint edInput1 edInput2\n",
                ',');
        ASSERT_EQ(outcome.status, 0) << outcome.diagnostics;
        EXPECT_EQ(outcome.out, c.error + "\nedInput1 \"2\" enabled\nedInput2 \"1,5\" enabled\n") << c.command;
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"eight.csv"});

    // This script types no count, which is refused before the path matters; the folder listing
    // further down confirms that x.csv was not created.
    const Outcome nothing = run("save " + calc::quote(folder.file("x.csv")) + "\n");
    EXPECT_EQ(nothing.out, "error EWriteError \"нечего сохранять: число измерений не от 2 до 7\"\n");

    // More than a reader takes is not written.
    const Outcome huge =
        run("separator ,\ntype edInput1 \"2\"\ntype edInput2 \"" + std::string(calc::readings_file::maxFileBytes, '1') +
                "\"\nsave " + calc::quote(folder.file("huge.csv")) + "\n",
            ',');
    EXPECT_EQ(huge.out,
              "error EWriteError \"показания не сохранены: текст ячейки длиннее 1048576 знаков, его не открыть\"\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"eight.csv"});

    // A fuzzer's scripts touch no file.
    std::istringstream in("save \"/tmp/x.csv\"\n");
    std::ostringstream out;
    std::ostringstream diagnostics;
    // Called directly because run has no parameter for the file commands. Refused ones end the
    // script with status 2, unlike a save that fails and lets it go on.
    EXPECT_EQ(calcscript::runScript(in, out, diagnostics, ',', {}, calcscript::FileCommands::Refused), 2);
}

// No one is there to ask: a read-only file and one with other hard links
// are refused, and stay as they were; a link is followed.
TEST(ScriptRunner, SaveRefusesWhatOnlyAUserCouldAllow)
{
    TemporaryFolder folder;
    const std::string readOnly = folder.write("ro.csv", "old");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string linked = folder.write("a.csv", "old");
    // Replacing a.csv with a new file would leave b.csv holding the old contents, which is why a
    // second name is reason to refuse.
    ASSERT_EQ(::link(linked.c_str(), folder.file("b.csv").c_str()), 0);
    const std::string target = folder.write("target.csv", "old");
    // A relative target is resolved from the link's own folder, not from the directory the test
    // runs in.
    ASSERT_EQ(::symlink("target.csv", folder.file("link.csv").c_str()), 0);
    const std::string typed = "separator ,\ntype edInput1 \"2\"\ntype edInput2 \"1,5\"\n";
    const Outcome outcome = run(typed + "save " + calc::quote(readOnly) + "\nsave " + calc::quote(linked) + "\nsave " +
                                    calc::quote(folder.file("link.csv")) + "\n",
                                ',');
    // Three saves give two lines: the one through the symbolic link succeeds, and a successful
    // save prints nothing.
    EXPECT_EQ(outcome.out,
              "error EWriteError \"файл только для чтения\"\n"
              "error EWriteError \"у файла есть другие имена (жесткие ссылки), замена разорвала бы связь с ними\"\n");
    const auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(contents(readOnly), "old");
    EXPECT_EQ(contents(linked), "old");
    EXPECT_NE(contents(target).find("1,5;"), std::string::npos);
    struct stat status {};
    // lstat describes the link itself, where stat would follow it to target.csv and could not tell
    // whether the save had put a regular file in the link's place.
    ASSERT_EQ(::lstat(folder.file("link.csv").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

}  // namespace
