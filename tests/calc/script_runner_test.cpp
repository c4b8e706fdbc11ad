// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/calc-script/quoting.h"

namespace {

// Runs whole scripts through calcscript::runScript on string streams and compares the exit status,
// the printed text and the diagnostics with what is expected. Each call of run has its own
// streams, so a test sees the output of its one script. Bad syntax ends a script with status 2,
// while a refused control or a handler's error is only printed and leaves the status at 0. The
// quoting used for texts in scripts and printouts is tested by itself first.
struct Outcome {
    int status;
    std::string out;
    std::string diagnostics;
};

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
    // unquote starts at pos and moves it just past the closing quote: 32 bytes here, the three
    // Cyrillic letters taking two each.
    const auto text = calcscript::unquote(R"("a\"b\\c\td\ne\rf\x01\x7Fнет" rest)", pos);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "a\"b\\c\td\ne\rf\x01\x7f" "нет");
    EXPECT_EQ(pos, 32u);
    // Not the input again: \x7F was read as one byte, and quote lets that byte through as it is,
    // while 0x01 comes back as \x01.
    EXPECT_EQ(calcscript::quote(*text), R"("a\"b\\c\td\ne\rf\x01)" "\x7f" R"(нет")");
    EXPECT_EQ(calcscript::quote("\x1f\x1b"), R"("\x1f\x1b")");
    // In turn: no closing quote, an unknown escape, a single hex digit, a letter that is no hex
    // digit, no opening quote, and a backslash at the very end.
    for (const char* bad : {R"("abc)", R"("\q")", R"("\x4")", R"("\xg0")", R"(abc)", R"("ab\)"}) {
        pos = 0;
        EXPECT_FALSE(calcscript::unquote(bad, pos)) << bad;
    }
}

TEST(ScriptRunner, MalformedLinesStopWithStatus2NamingTheLine)
{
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
        // The blank line and the comment are counted too, which puts the bad line at 4.
        const Outcome r = run(std::string("print bbRun\n\n# comment\n") + line + "\nprint bbRun2\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.out, "bbRun enabled\n") << line;  // nothing after the bad line runs
        EXPECT_NE(r.diagnostics.find("line 4"), std::string::npos) << line << ": " << r.diagnostics;
    }
}

TEST(ScriptRunner, PrintsEachKindOfControlAndRefusesDisabledOnes)
{
    const Outcome r = run("type edInput2 \"1\"\nclick bbRun2\ntype edInput1 \"x\\ty\"\nprint edInput1 edInput2 lbOutPut bbRun2\nfocus\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "refused edInput2\nrefused bbRun2\n"
                     "edInput1 \"x\\ty\" enabled\nedInput2 \"\" disabled\nlbOutPut hidden\nbbRun2 disabled\n"
                     "focus edInput1\n");
}

TEST(ScriptRunner, HandlerErrorsPrintTheErrorBoxTextAndTheScriptGoesOn)
{
    const Outcome r = run("type edInput1 \" abc \"\nclick bbRun\nreset\nprint edInput1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "error EConvertError \"'abc' is not a valid integer value.\"\nedInput1 \"\" enabled\n");
}

TEST(ScriptRunner, SeparatorChangesHowNumbersAreReadAndIsKeptByReset)
{
    // With a comma the readings say 1,4 = E − 0,2·r and 1,2 = E − 0,4·r, so r = 1 and E = 1,6;
    // with a point the click fails and edOutput1 stays empty.
    const std::string cycle = "type edInput1 \"2\"\ntype edInput2 \"1,4\"\ntype edInput3 \"1,2\"\n"
                              "type edInput9 \"0,2\"\ntype edInput10 \"0,4\"\nclick bbRun\nprint edOutput1\n";
    EXPECT_EQ(run(cycle).out, "error EConvertError \"'1,4' is not a valid floating point value.\"\n"
                              "edOutput1 \"\" enabled\n");
    EXPECT_EQ(run("separator ,\nreset\n" + cycle).out, "edOutput1 \"1,6\" enabled\n");
    EXPECT_EQ(run(cycle, ',').out, "edOutput1 \"1,6\" enabled\n");
}

}  // namespace
