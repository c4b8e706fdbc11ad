// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the reports make of the analysis: cells of typed texts and the
// results table at extreme sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/meter_check.h"
#include "calc/report/meter_reason.h"
#include "calc/report/minus_signs.h"
#include "calc/report/reading_rows.h"
#include "calc/report/report_header.h"
#include "calc/report/results_table.h"
#include "calc/report/shortened_cell.h"
#include "calc/utf8.h"
#include "tests/support/window_with_readings.h"

namespace {

using calc::analysis::Quantity;

using calc::report::shortenedCell;

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int j = 0; j < times; ++j)
        out += text;
    return out;
}

TEST(ShortenedCell, KeepsShortTextsAndShowsTheEndsAndLengthOfLongOnes)
{
    const std::string nbsp = "\u00A0";
    const struct {
        std::string text;
        std::string cell;
    } cases[] = {
        {"", ""},
        {"1,47", "1,47"},
        {std::string(60, '1'), std::string(60, '1')},
        {std::string(61, '1'), std::string(24, '1') + "…" + std::string(24, '1') + " (61" + nbsp + "знак)"},
        {"2" + std::string(1048574, '0') + "9", "2" + std::string(23, '0') + "…" + std::string(23, '0') + "9 (1" +
                                                    nbsp + "048" + nbsp + "576" + nbsp + "знаков)"},
        // Cyrillic letters are two bytes each and never cut apart.
        {repeated("x", 31) + repeated("ж", 31), repeated("x", 24) + "…" + repeated("ж", 24) + " (62" + nbsp + "знака)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedCell(c.text), c.cell) << c.text.size();
}

TEST(ResultsTable, DegreesOfFreedomToATenthBelowTenAndInfiniteBeyondAThousand)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    const struct {
        calc::WindowModel form;
        calc::analysis::Meters meters;
        const char* dof;
    } cases[] = {
        // A scatter above the readings' last digits: ν_eff = 1,2657…, by
        // Welch–Satterthwaite in exact rationals, rounded down to a tenth.
        {windowWith("3", {{"1,5", "0,100"}, {"1,4", "0,200"}, {"1,1", "0,300"}}), {}, "1,2"},
        // A scatter far below the meters' errors: ν_eff above 2^63.
        {windowWith("3", {{"1,5", "0,1"}, {"1,4", "0,2"}, {"1,3000001", "0,3"}}), {{1, 2}, {1, 1}}, "∞"},
        // Type B alone.
        {windowWith("2", {{"1,5", "0,1"}, {"1,4", "0,2"}}), {{1, 2}, {}}, "∞"},
    };
    for (const auto& c : cases) {
        const auto rows =
            calc::report::resultRows(calc::analysis::analyze(c.form, comma, c.meters), std::nullopt, comma);
        ASSERT_GE(rows.size(), 4u);
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(rows[static_cast<std::size_t>(q)].cells[6], c.dof) << rows[static_cast<std::size_t>(q)].quantity;
    }
}

// Until the Monte Carlo has run, the GUM text and a mark; then its text and
// its interval.  Two readings 0,2 A apart read to 0,1 A: Isc's interval
// reaches far further up than down, and its text says so.
TEST(ResultsTable, ShowsTheMonteCarloOnceItHasRun)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    const calc::analysis::Analysis a =
        calc::analysis::analyze(windowWith("2", {{"1,5", "0,1"}, {"1,4", "0,3"}}), comma, calc::analysis::Meters{});
    const auto pending = calc::report::resultRows(a, std::nullopt, comma);
    ASSERT_EQ(pending.size(), 6u);
    EXPECT_EQ(pending[2].quantity, "Iкз, А");
    EXPECT_NE(pending[2].cells[0].find(" ± "), std::string::npos);
    EXPECT_EQ(pending[2].cells[1], calc::report::monteCarloPending);

    const auto mc = calc::analysis::lineMonteCarlo(a, 100000);
    ASSERT_TRUE(mc && mc->of(Quantity::Isc) && mc->of(Quantity::Isc)->result.high);
    const auto done = calc::report::resultRows(a, mc, comma);
    EXPECT_EQ(done[2].cells[0].find(" ± "), std::string::npos) << done[2].cells[0];
    EXPECT_NE(done[2].cells[0].find(" −"), std::string::npos) << done[2].cells[0];
    EXPECT_EQ(done[2].cells[1].front(), '[');
    EXPECT_EQ(done[2].cells[1].back(), ']');
    // R² and the count have no interval.
    EXPECT_EQ(done[4].cells.size(), 1u);
}

// Five readings, the fourth 0,08 V off the line of the others: suspect, and
// said why; left out, it has no t and its note says so.
TEST(ReadingRows, MarkTheSuspectAndTheLeftOutReadings)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    const calc::WindowModel form = windowWith(
        "5", {{"1,470", "0,10"}, {"1,440", "0,20"}, {"1,410", "0,30"}, {"1,300", "0,40"}, {"1,350", "0,50"}});
    const auto rows =
        calc::report::readingRows(calc::analysis::analyze(form, comma, calc::analysis::Meters{}), form, comma);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].cells[0], "4");
    EXPECT_EQ(rows[3].cells[1], "1,300");
    EXPECT_EQ(rows[3].cells[2], "0,40");
    EXPECT_TRUE(rows[3].suspect);
    EXPECT_NE(rows[3].note.find("возможный промах: |t| = "), std::string::npos) << rows[3].note;
    for (const std::size_t j : {0u, 1u, 2u, 4u})
        EXPECT_FALSE(rows[j].suspect) << j;
    EXPECT_EQ(rows[0].note, "цена последней цифры: U 0,001 В, I 0,01 А");

    const auto without =
        calc::report::readingRows(calc::analysis::analyze(form, comma, calc::analysis::Meters{}, {4}), form, comma);
    ASSERT_EQ(without.size(), 5u);
    EXPECT_FALSE(without[3].included);
    EXPECT_EQ(without[3].cells[4], "—");  // no t out of the fit
    EXPECT_NE(without[3].cells[3], "—");  // but its distance from the line
    EXPECT_NE(without[3].note.find("не входит в расчёт"), std::string::npos);
    EXPECT_EQ(without[0].cells[4], "0");  // the four left lie on U = 1,5 − 0,3·I exactly
    EXPECT_FALSE(without[0].suspect);
}

// A reading that does not read keeps its row, and says why; t has three
// significant digits.
TEST(ReadingRows, AnUnreadableReadingKeepsItsRowAndTIsShort)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    const calc::WindowModel form =
        windowWith("4", {{"4.26", "0,10"}, {"1,440", "0,20"}, {"1,410", "0,30"}, {"1,381", "0,40"}});
    const auto rows =
        calc::report::readingRows(calc::analysis::analyze(form, comma, calc::analysis::Meters{}), form, comma);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].readable);
    EXPECT_FALSE(rows[0].included);
    EXPECT_EQ(rows[0].cells[1], "4.26");
    EXPECT_EQ(rows[0].cells[3], "не читается");
    EXPECT_EQ(rows[0].note, "показание 1: U «4.26» не число");
    EXPECT_TRUE(rows[1].readable);
    // Three readings: no t.  Four that read: t to three digits.
    EXPECT_EQ(rows[1].cells[4], "—");
    const calc::WindowModel four =
        windowWith("4", {{"1,470", "0,10"}, {"1,440", "0,20"}, {"1,410", "0,30"}, {"1,381", "0,40"}});
    for (const auto& row :
         calc::report::readingRows(calc::analysis::analyze(four, comma, calc::analysis::Meters{}), four, comma)) {
        const std::string& t = row.cells[4];
        const auto digits = std::count_if(t.begin(), t.end(), [](char c) { return c >= '1' && c <= '9'; });
        EXPECT_LE(digits, 3) << t;
    }
}

TEST(ResultsTable, CellsStayShortForValuesBeyondTheDoubles)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    // Currents among the smallest doubles make r about 10³²³.
    const auto rows = calc::report::resultRows(
        calc::analysis::analyze(windowWith("2", {{"1", "5e-324"}, {"2", "1e-323"}}), comma,
                                calc::analysis::Meters{calc::analysis::Meter::ofClass(1e300, 1e10), {}}),
        std::nullopt, comma);
    ASSERT_GE(rows.size(), 4u);
    for (const auto& row : rows)
        for (const std::string& cell : row.cells)
            EXPECT_LE(cell.size(), 60u) << row.quantity << ": " << cell;
    EXPECT_EQ(rows[1].cells[0], "слишком велико");
}

}  // namespace

namespace {

TEST(MeterCheck, EveryReasonInWords)
{
    using calc::analysis::MeterEntry;
    using calc::analysis::MeterState;
    const calc::NumberFormat comma{','};
    const struct {
        MeterEntry entry;
        double largestReading;
        MeterState state;
        std::optional<std::string> reason;
    } cases[] = {
        {{"", ""}, 1.47, MeterState::Unset, std::nullopt},
        {{"1,5", "6"}, 1.47, MeterState::Ok, std::nullopt},
        {{"0,05", "1000000"}, 1.47, MeterState::Ok, std::nullopt},
        {{"6", "6"}, 6, MeterState::Ok, "класс точности 6 % не из ряда 0,05; 0,1; 0,2; 0,5; 1; 1,5; 2,5; 4"},
        {{"3", "10"}, 1.47, MeterState::Ok, "класс точности 3 % не из ряда 0,05; 0,1; 0,2; 0,5; 1; 1,5; 2,5; 4"},
        {{"", "6"}, 1.47, MeterState::Bad, "не задан класс точности"},
        {{"1,5", ""}, 1.47, MeterState::Bad, "не задан предел"},
        {{"abc", "6"}, 1.47, MeterState::Bad, "класс точности не число"},
        {{"1.5", "6"}, 1.47, MeterState::Bad, "класс точности не число"},  // a point under a comma
        {{"1,5", "x"}, 1.47, MeterState::Bad, "предел не число"},
        {{"0", "6"}, 1.47, MeterState::Bad, "класс точности 0 % не больше 0"},
        {{"-1", "6"}, 1.47, MeterState::Bad, "класс точности -1 % не больше 0"},
        {{"150", "6"}, 1.47, MeterState::Bad, "класс точности 150 % больше 6 %"},
        {{"1,5", "0"}, 1.47, MeterState::Bad, "предел 0 В не больше 0"},
        {{"1,5", "1e308"}, 1.47, MeterState::Bad, "предел 1E308 В больше 10⁶ В"},
        {{"1,5", "0,5"}, 1.47, MeterState::Bad, "предел 0,5 В меньше показания 1,47 В"},
    };
    for (const auto& c : cases) {
        const calc::analysis::MeterCheck check = calc::analysis::checkMeter(c.entry, comma, c.largestReading);
        const auto [gamma, range] = c.entry.fields();
        EXPECT_EQ(check.state, c.state) << gamma << " / " << range;
        EXPECT_EQ(calc::report::meterReason(check, "В", comma), c.reason) << gamma << " / " << range;
    }
}

}  // namespace

namespace {

// A file name a student's header proposes: the surname, the group and the
// work, as a file system on any of their machines takes them.
TEST(ReportHeader, ProposesAFileNameFromWhoseWorkItIs)
{
    using calc::report::fileNameFor;
    const struct {
        calc::report::ReportHeader header;
        const char* name;
    } cases[] = {
        {{"Иванов И. И.", "ФИ-21", "ЛР 3", ""}, "Иванов_ФИ-21_ЛР_3.csv"},
        {{"Петрова", "", "", "2026-12-25"}, "Петрова.csv"},
        {{"", "10/2", "", ""}, "10_2.csv"},  // no folder made of a group
        {{"a:b*c?", "", "\"x\" <y>|z", ""}, "a_b_c_x___y__z.csv"},
        {{"..", "", "", ""}, "показания.csv"},  // nothing but what would hide it
        {{"", "", "", ""}, "показания.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameFor(c.header, ".csv", "показания.csv"), c.name) << c.header.student;
    // Long names stop whole characters before 120 bytes.
    std::string many;
    for (int j = 0; j < 200; ++j)
        many += "ж";
    const std::string longName = fileNameFor({many, "", "", ""}, ".pdf", "отчет.pdf");
    EXPECT_LE(longName.size(), 124u);
    EXPECT_TRUE(calc::isValidUtf8(longName));
    EXPECT_EQ(longName.substr(longName.size() - 4), ".pdf");
}

}  // namespace

namespace {

// A number's minus for people to read; a hyphen in a word stays.
TEST(MinusSigns, OnlyWhereANumberBegins)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"-1,2 ± 1,8", "−1,2 ± 1,8"},
        {"(-9,88 ± 0,11)·10⁻⁷", "(−9,88 ± 0,11)·10⁻⁷"},
        {"[-2,00; 2,41]", "[−2,00; 2,41]"},
        {"корреляция E и r: -0,44", "корреляция E и r: −0,44"},
        {"ФИ-21", "ФИ-21"},
        {"Монте-Карло", "Монте-Карло"},
        {"1–3", "1–3"},
        {"-", "-"},
        {"0,2 +2,3 −2,2", "0,2 +2,3 −2,2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::report::withMinusSigns(c.text), c.shown) << c.text;
    const calc::report::Table typed{{"U", "r"}, {{"-1,5", "-0,0011"}}};
    EXPECT_EQ(calc::report::withMinusSigns(typed, {1}).rows[0], (std::vector<std::string>{"-1,5", "−0,0011"}));
}

}  // namespace
