// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a lab work, the same for every front end: a new count and
// Clear take every reading back; a file opens through the handlers as a
// user would type it; a save keeps what it must and no more than a reader
// takes; a block paste is typed cell by cell.

#include "calc/lab_work/lab_work.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/work_state.h"
#include "calc/report/meter_kinds.h"
#include "calc/text/text.h"

namespace {

using namespace calc;

class LabWorkTest : public testing::Test {
protected:
    HeadlessWindow window{NumberFormat{','}};
    LabWork lab{window};
    int heard = 0;

    void SetUp() override
    {
        lab.listen([this] { ++heard; });
    }

    void typeThree()
    {
        lab.type(countField(), "3");
        const char* U[] = {"1,47", "1,43", "1,38"};
        const char* I[] = {"0,10", "0,25", "0,40"};
        for (int k = 1; k <= 3; ++k) {
            lab.type(voltageField(k), U[k - 1]);
            lab.type(currentField(k), I[k - 1]);
        }
    }
};

TEST_F(LabWorkTest, ANewCountAndClearTakeEveryReadingBack)
{
    const struct {
        const char* name;
        void (*act)(LabWork&);
        bool takesBack;
    } cases[] = {
        {"a new count", [](LabWork& l) { l.type(countField(), "4"); }, true},
        {"the same count typed again", [](LabWork& l) { l.type(countField(), "3"); }, false},
        {"a reading typed again", [](LabWork& l) { l.type(voltageField(1), "1,48"); }, false},
        {"Clear", [](LabWork& l) { l.press(Button1); }, true},
        // A front end's own press, which it tells the lab work of.
        {"Clear in the window",
         [](LabWork& l) {
             l.window().press(Button1);
             l.pressed(Button1);
         },
         true},
        {"Run", [](LabWork& l) { l.press(bbRun); }, false},
    };
    for (const auto& c : cases) {
        lab.press(Button1);
        typeThree();
        lab.setLeftOut(2, true);
        heard = 0;
        c.act(lab);
        EXPECT_EQ(lab.leftOut().empty(), c.takesBack) << c.name;
        EXPECT_EQ(heard, c.takesBack ? 1 : 0) << c.name;  // the analysis window hears of it
    }
    lab.setLeftOut(8, true);  // no such row
    EXPECT_EQ(lab.leftOut(), (std::set<int>{2}));
    EXPECT_EQ(lab.analysis().fitted.n(), 2);
}

TEST_F(LabWorkTest, OpensAFileAsAUserWouldTypeIt)
{
    // Whatever the window held, and whatever stage it was in, is gone.
    typeThree();
    ASSERT_TRUE(lab.press(bbRun));
    ASSERT_FALSE(window.form().model().isEnabled(bbRun));
    lab.setLeftOut(1, true);
    heard = 0;
    const std::string file = "U;I;в расчёте\n1,5;0,1;да\n1,4;0,3;нет\n\nприбор;класс;предел\nвольтметр;1,5;6\n";
    EXPECT_FALSE(lab.open(file));
    const WindowModel& model = window.form().model();
    EXPECT_EQ(model.text(countField()), "2");
    EXPECT_EQ(model.text(voltageField(2)), "1,4");
    EXPECT_EQ(model.text(voltageField(3)), "");  // Clear emptied the rest
    EXPECT_EQ(model.text(pairEmfCell(1)), "");
    EXPECT_TRUE(model.isEnabled(bbRun));            // the entry stage
    EXPECT_TRUE(model.isEnabled(currentField(2)));  // the handlers enabled the rows
    EXPECT_FALSE(model.isEnabled(voltageField(3)));
    EXPECT_EQ(model.focus(), currentField(2));  // where typing left it
    EXPECT_EQ(lab.leftOut(), (std::set<int>{2}));
    EXPECT_EQ(lab.meters().voltmeter.fields().second, "6");
    EXPECT_GT(heard, 0);

    // What cannot be read changes nothing.
    const auto refused = lab.open("1,5;0,1\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(text::say(refused->message), "в файле меньше двух показаний");
    EXPECT_EQ(model.text(countField()), "2");
    EXPECT_EQ(lab.leftOut(), (std::set<int>{2}));
}

TEST_F(LabWorkTest, SavesWhatTheWorkHoldsAndRefusesWhatNoReaderTakes)
{
    const auto nothing = lab.bytesToSave();
    ASSERT_TRUE(std::holds_alternative<files::FileError>(nothing));
    EXPECT_EQ(text::say(std::get<files::FileError>(nothing).message), "нечего сохранять: число измерений не от 2 до 7");
    typeThree();
    lab.setLeftOut(3, true);
    lab.setMeters({analysis::MeterEntry::ofClass("1,5", "6"), {}});
    lab.setHeader({"Иванов", "11Б", "ЛР 3", ""});
    const auto saved = lab.bytesToSave();
    ASSERT_TRUE(std::holds_alternative<std::string>(saved));
    const std::string& bytes = std::get<std::string>(saved);
    for (const char* expected : {"1,38;0,40;0,01;0,01;нет", "вольтметр;класс;1,5;6", "студент;Иванов"})
        EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
    // Opened into another lab work, it is the same work.
    HeadlessWindow other{NumberFormat{','}};
    LabWork again(other);
    EXPECT_FALSE(again.open(bytes));
    EXPECT_EQ(again.file()->readings.size(), 3u);
    EXPECT_EQ(again.leftOut(), lab.leftOut());
    EXPECT_EQ(again.meters().voltmeter.fields().first, "1,5");
    EXPECT_EQ(again.header().student, "Иванов");
    EXPECT_EQ(again.header().work, "ЛР 3");
    EXPECT_EQ(again.header().date, report::todayIso());  // saved with today's date
    EXPECT_FALSE(again.lastOpened().headerEmptied || again.lastOpened().metersKept);
    // A file without a header empties it, one without meters keeps them,
    // and the lab work says both.
    EXPECT_FALSE(again.open("U;I\n1,5;0,1\n1,4;0,3\n"));
    EXPECT_TRUE(again.header().empty());
    EXPECT_EQ(again.meters().voltmeter.fields().first, "1,5");
    EXPECT_TRUE(again.lastOpened().headerEmptied && again.lastOpened().metersKept);
    // A headless window holds any text; the file would not open.
    lab.type(voltageField(1), std::string(readings_file::maxFileBytes, '1'));
    EXPECT_TRUE(std::holds_alternative<files::FileError>(lab.bytesToSave()));
}

// A header as it is set (a paste, a script, the settings, a file) is kept
// on one line within its field: a save of it opens again, with the same
// header.
TEST_F(LabWorkTest, KeepsAHeaderOnOneLineWithinItsField)
{
    const std::string long32768 = std::string(32766, 'x') + "€€";
    const struct {
        const char* name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"a line break", "Иванов\nИ. И.", "Иванов И. И."},
        {"CR LF", "Иванов\r\nИ. И.", "Иванов И. И."},
        {"two breaks", "a\n\nb", "a  b"},
        {"a tab, a NUL and DEL", std::string("a\tb\0c\x7F", 6), "a b c "},
        {"the Unicode breaks", "a\u2028b\u2029c\u0085d", "a b c d"},
        {"a byte that is not UTF-8",
         "a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"one unit past the field", long32768, std::string(32766, 'x') + "€"},
        {"a character of two units at the edge", std::string(32766, 'x') + "😀", std::string(32766, 'x')},
    };
    typeThree();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lab.setHeader({c.typed, "ФИ-21", "ЛР 3", "2026-12-25"});
        EXPECT_EQ(lab.header().student, c.kept);
        HeadlessWindow other{NumberFormat{','}};
        LabWork again(other);
        const auto saved = lab.bytesToSave();
        ASSERT_TRUE(std::holds_alternative<std::string>(saved));
        const auto failure = again.open(std::get<std::string>(saved));
        ASSERT_FALSE(failure) << readings_file::inWords(*failure);
        EXPECT_EQ(again.header(), lab.header());
    }
}

// The last session keeps the work once a reading holds text: a count and
// empty rows, a header remembered from the run before, or a window just
// cleared keep nothing, so that the session kept before stays.
TEST_F(LabWorkTest, TheLastSessionKeepsOnlyTypedReadings)
{
    const auto rows = [this] {
        const auto kept = lab.sessionToKeep();
        return kept ? static_cast<int>(kept->readings.size()) : 0;
    };
    lab.setHeader({"Иванов", "11Б", "ЛР 3", ""});
    lab.type(countField(), "7");
    EXPECT_EQ(rows(), 0) << "seven empty rows";
    EXPECT_TRUE(lab.file()) << "a save takes them all the same";
    lab.type(currentField(7), "0,10");
    EXPECT_EQ(rows(), 7);
    lab.type(currentField(7), "");
    EXPECT_EQ(rows(), 0);
    typeThree();
    EXPECT_EQ(rows(), 3);
    lab.press(Button1);
    EXPECT_EQ(rows(), 0) << "cleared";
}

// The last session comes back as it was left: "Пуск" pressed, the chosen
// values, "Далее" pressed, the reading left out; a readings file opened
// stays at the first stage, whatever the file says of the cycle.
TEST_F(LabWorkTest, TheLastSessionComesBackAsItWasLeft)
{
    typeThree();
    lab.setLeftOut(2, true);
    lab.press(bbRun);
    lab.type(chosenEmfCell(2), window.controls().text(pairEmfCell(2)));
    lab.type(chosenResistanceCell(2), window.controls().text(pairResistanceCell(2)));
    const std::string averageBefore = window.controls().text(averageEmfField());
    lab.press(bbRun2);
    const auto kept = lab.sessionToKeep();
    ASSERT_TRUE(kept && kept->stage);
    EXPECT_TRUE(kept->stage->run && kept->stage->next);
    const auto bytes = readings_file::bytesForSaving(*kept);
    ASSERT_TRUE(std::holds_alternative<std::string>(bytes));
    EXPECT_NE(std::get<std::string>(bytes).find("\r\nэтап;Далее\r\nблизкое ЭДС;2;"), std::string::npos);

    for (const bool resuming : {true, false}) {
        SCOPED_TRACE(resuming ? "resumed" : "opened");
        HeadlessWindow other{NumberFormat{','}};
        LabWork again(other);
        const auto read = readings_file::readReadingsFile(std::get<std::string>(bytes), ',');
        ASSERT_TRUE(std::holds_alternative<readings_file::ReadingsFile>(read));
        if (resuming)
            again.resume(std::get<readings_file::ReadingsFile>(read));
        else
            again.open(std::get<readings_file::ReadingsFile>(read));
        EXPECT_EQ(again.leftOut(), lab.leftOut());
        for (const ControlId field :
             {pairEmfCell(1), chosenEmfCell(2), chosenResistanceCell(2), averageEmfField(), efficiencyField(1)}) {
            const std::string expected = resuming ? window.controls().text(field) : std::string();
            EXPECT_EQ(other.controls().text(field), expected) << controlName(field);
        }
        EXPECT_EQ(other.isEnabled(bbRun), !resuming) << "the stage the cycle had reached";
    }
    EXPECT_NE(window.controls().text(averageEmfField()), averageBefore);
}

// A reading corrected after "Далее": recomputing runs the cycle again as a
// user would retype it, and ends where a fresh run of the corrected
// readings with the chosen values still among the pairs ends.
TEST_F(LabWorkTest, RecomputesACorrectedReadingAsAFreshRunWould)
{
    EXPECT_FALSE(lab.recompute().done);  // no count yet
    typeThree();
    ASSERT_TRUE(lab.press(bbRun));
    const WindowModel& model = window.form().model();
    // The pair 1–2 and the pair 2–3 chosen in both columns.
    for (const int p : {1, 3}) {
        lab.type(chosenEmfCell(p), model.text(pairEmfCell(p)));
        lab.type(chosenResistanceCell(p), model.text(pairResistanceCell(p)));
    }
    ASSERT_TRUE(lab.press(bbRun2));
    ASSERT_FALSE(model.text(averageEmfField()).empty());
    const std::string oldPair1 = model.text(pairEmfCell(1));
    lab.type(voltageField(1), "1,50");
    lab.setLeftOut(2, true);
    EXPECT_FALSE(model.isEnabled(bbRun));  // the stages as designed

    const LabWork::Recomputed recomputed = lab.recompute();
    ASSERT_TRUE(recomputed.done);
    // Pair 1–2 moved with reading 1: cleared, and said so; 2–3 is kept.
    ASSERT_EQ(recomputed.cleared.size(), 2u);
    EXPECT_EQ(recomputed.cleared[0], std::make_pair(chosenEmfCell(1), oldPair1));
    EXPECT_EQ(recomputed.cleared[1].first, chosenResistanceCell(1));
    EXPECT_EQ(lab.leftOut(), (std::set<int>{2}));

    // The same readings typed afresh, run, pair 2–3 chosen and "Далее".
    HeadlessWindow freshWindow{NumberFormat{','}};
    LabWork fresh(freshWindow);
    fresh.type(countField(), "3");
    const char* U[] = {"1,50", "1,43", "1,38"};
    const char* I[] = {"0,10", "0,25", "0,40"};
    for (int k = 1; k <= 3; ++k) {
        fresh.type(voltageField(k), U[k - 1]);
        fresh.type(currentField(k), I[k - 1]);
    }
    fresh.press(bbRun);
    const WindowModel& expected = freshWindow.form().model();
    fresh.type(chosenEmfCell(3), expected.text(pairEmfCell(3)));
    fresh.type(chosenResistanceCell(3), expected.text(pairResistanceCell(3)));
    fresh.press(bbRun2);
    for (const ControlId id : allControls()) {
        if (id.kind == ControlKind::Message)
            EXPECT_EQ(model.isVisible(id), expected.isVisible(id)) << controlName(id);
        else
            EXPECT_EQ(model.isEnabled(id), expected.isEnabled(id)) << controlName(id);
        if (isField(id)) {
            EXPECT_EQ(model.text(id), expected.text(id)) << controlName(id);
        }
    }
}

TEST_F(LabWorkTest, PastesABlockCellByCell)
{
    using Kind = LabWork::Pasted::Kind;
    EXPECT_EQ(lab.paste(countField(), "7").kind, Kind::Ordinary);
    const LabWork::Pasted typed = lab.paste(countField(), "1,47\t0,10\n1,43\t0,25\n1,38\t0,40\n");
    EXPECT_EQ(typed.kind, Kind::Typed);
    EXPECT_EQ(window.controls().text(countField()), "3");
    EXPECT_EQ(window.controls().text(currentField(3)), "0,40");
    const LabWork::Pasted refused = lab.paste(voltageField(2), "1\n2\n3\n");
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.refusal, "строк 3, а места до конца таблицы 2");
    EXPECT_EQ(window.controls().text(voltageField(2)), "1,43");
}

}  // namespace

// Every kind of meter, by the table of their words, goes through a saved
// file, the worker's handover and back as it was typed.
TEST_F(LabWorkTest, EveryKindOfMeterGoesThroughFileAndHandover)
{
    for (const report::MeterKindWords& words : report::meterKinds) {
        EXPECT_EQ(report::kindOfCode(words.code), words.kind) << words.code;
        const analysis::MeterEntries meters{analysis::MeterEntry::of(words.kind, "0,5", "6"),
                                            analysis::MeterEntry::of(words.kind, "1", "2")};
        typeThree();
        lab.setMeters(meters);
        const auto saved = lab.bytesToSave();
        ASSERT_TRUE(std::holds_alternative<std::string>(saved)) << words.code;
        HeadlessWindow opened{NumberFormat{','}};
        LabWork reopened(opened);
        ASSERT_FALSE(reopened.open(std::get<std::string>(saved))) << words.code;
        HeadlessWindow handed{NumberFormat{','}};
        LabWork worker(handed);
        ASSERT_TRUE(takeWorkState(worker, workStateText(lab))) << words.code;
        for (const LabWork* other : {&reopened, &worker}) {
            EXPECT_TRUE(other->meters().voltmeter == meters.voltmeter) << words.code;
            EXPECT_TRUE(other->meters().ammeter == meters.ammeter) << words.code;
            EXPECT_EQ(other->meters().voltmeter.kind(), words.kind);
        }
    }
    // A handover naming no kind the program has is refused whole.
    std::string state = workStateText(lab);
    const std::string code = std::string(report::meterKinds.back().code);
    state.replace(state.find(std::to_string(code.size()) + ":" + code), code.size() + 2, "5:other");
    HeadlessWindow handed{NumberFormat{','}};
    LabWork worker(handed);
    EXPECT_FALSE(takeWorkState(worker, state));
}
