// SPDX-License-Identifier: GPL-3.0-or-later
// The view of a lab work speaks the language it is asked for, whatever the
// program's setting and another thread's view speak; shows "…" for the
// Monte Carlo's interval until it is done; and the work handed to another
// instance of the core (the page's worker) gives it the same view.

#include "calc/lab_view/lab_view.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "calc/lab_view/lab_view_json.h"
#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/work_state.h"

namespace {

using namespace calc;

void typeFour(LabWork& lab, const char* firstCurrent)
{
    lab.type(countField(), "4");
    const char* U[] = {"1,45", "1,35", "1,26", "1,14"};
    const char* I[] = {firstCurrent, "0,20", "0,30", "0,40"};
    for (int k = 1; k <= 4; ++k) {
        lab.type(voltageField(k), U[k - 1]);
        lab.type(currentField(k), I[k - 1]);
    }
}

TEST(LabView, SpeaksTheLanguageItIsAskedFor)
{
    HeadlessWindow window{NumberFormat{','}};
    LabWork lab(window);
    typeFour(lab, "0,10");
    lab.setMeters({analysis::MeterEntry::ofClass("7", "6"), {}});
    const text::Language was = text::language();
    text::setLanguage(text::Language::English);
    const view::LabView russian = view::labView(lab, {}, text::Language::Russian);
    text::setLanguage(was);
    view::LabView english;
    std::thread other([&] { english = view::labView(lab, {}, text::Language::English); });
    other.join();
    EXPECT_EQ(russian.results[0].cells[0], "E, В");
    EXPECT_EQ(russian.voltmeter.line, "вольтметр: класс точности 7 % больше 6 % — не учитывается");
    EXPECT_EQ(russian.monteCarlo, "Монте-Карло: считается…");
    EXPECT_EQ(english.results[0].cells[0], "E, V");
    EXPECT_EQ(english.voltmeter.line, "voltmeter: the accuracy class 7 % is above 6 %, not counted");
    EXPECT_EQ(english.monteCarlo, "Monte Carlo: running…");
    EXPECT_EQ(text::language(), was) << "a view leaves the program's language as it was";
    // Until the Monte Carlo is done its column says so; then it has ends.
    EXPECT_EQ(russian.results[0].cells[2], "…");
    const analysis::Analysis a = lab.analysis();
    const view::LabView done =
        view::labView(lab, {view::MonteCarloShown::State::Done, analysis::lineMonteCarlo(a)}, text::Language::Russian);
    EXPECT_EQ(done.results[0].cells[2].front(), '[');
    EXPECT_TRUE(done.monteCarlo.starts_with("Монте-Карло (JCGM 101): ")) << done.monteCarlo;
}

// "4.06" typed where the comma is the separator reads as no number, in this
// instance and in the worker's: the work handed over is the work as typed,
// not a file that writes numbers in the comma.
TEST(LabView, TheWorkHandedOverGivesTheSameView)
{
    HeadlessWindow window{NumberFormat{','}};
    LabWork lab(window);
    typeFour(lab, "4.06");
    lab.setMeters({analysis::MeterEntry::ofClass("1,5", "3"), analysis::MeterEntry::digital("0,5", "2")});
    lab.setLeftOut(3, true);
    HeadlessWindow otherWindow{NumberFormat{','}};
    LabWork other(otherWindow);
    ASSERT_TRUE(takeWorkState(other, workStateText(lab)));
    EXPECT_EQ(view::labViewJson(view::labView(other, {}, text::Language::Russian)),
              view::labViewJson(view::labView(lab, {}, text::Language::Russian)));
    EXPECT_EQ(otherWindow.controls().text(currentField(1)), "4.06");
    EXPECT_EQ(other.leftOut(), lab.leftOut());
    for (const char* broken : {"", "3:abc", "x:1", "99:short"})
        EXPECT_FALSE(takeWorkState(other, broken)) << broken;
}

}  // namespace
