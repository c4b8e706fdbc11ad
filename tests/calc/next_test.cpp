// SPDX-License-Identifier: GPL-3.0-or-later
// "Далее" over the window model: averages to the last digit, and every fault
// with what it leaves written.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/handlers.h"
#include "calc/window_model.h"

namespace {

using namespace calc;

// Presses "Далее" on a window model prepared by hand and compares the result fields, enabled flags
// and error class with what is expected. ChoosingWindow fills the form, pressNext runs the handler
// and turns an error into its class name, and the form stays readable afterwards, so partial
// results can be checked. Averages are tested against fixed decimal ties and against an MPFR
// calculation; faults are tested with a table of inputs that fail at successive steps.
constexpr NumberFormat comma{','};

// A window in the Choosing stage with the given chosen values, count and
// voltages typed in.
struct ChoosingWindow {
    WindowModel form;

    // The default count of 9 with no voltages lets a test look at averages alone: such a press
    // raises no error and leaves efficiency 1 untouched, as one case in the fault table checks.
    ChoosingWindow(const std::vector<std::string>& chosenEmf, const std::vector<std::string>& chosenResistance,
                   const std::string& count = "9", const std::vector<std::string>& voltages = {})
    {
        for (int p = 1; p <= maxPairs; ++p) {
            form.setEnabled(chosenEmfCell(p), true);
            form.setEnabled(chosenResistanceCell(p), true);
        }
        // Vectors count from 0 and cells from 1, so element 0 goes to cell 1; an empty string
        // leaves a gap in the column.
        for (std::size_t p = 0; p < chosenEmf.size(); ++p)
            form.setText(chosenEmfCell(static_cast<int>(p) + 1), chosenEmf[p]);
        for (std::size_t p = 0; p < chosenResistance.size(); ++p)
            form.setText(chosenResistanceCell(static_cast<int>(p) + 1), chosenResistance[p]);
        form.setText(countField(), count);
        for (std::size_t k = 0; k < voltages.size(); ++k)
            form.setText(voltageField(static_cast<int>(k) + 1), voltages[k]);
        // The button starts enabled so that the fault test can see the press turn it off.
        form.setEnabled(bbRun, false);
        form.setEnabled(bbRun2, true);
    }

    // The class of the error the press raised, or "" for none.
    std::string pressNext()
    {
        // Only the calculator's own exceptions become names; anything else escapes and fails the
        // test.
        try {
            bbRun2Click(form, comma);
        } catch (const Exception& error) {
            return error.className();
        }
        return "";
    }

    std::string text(ControlId id) const { return form.text(id); }
};

TEST(NextAverages, ChosenValuesAreAddedAsReadAndOnlyTheSumIsStored)
{
    // Each average is an exact decimal tie; storing each value as a double
    // before adding it gives the other neighbour.
    const struct {
        const char* first;
        const char* second;
        const char* average;
    } cases[] = {
        {"4,3353", "4,4364", "4,3859"}, {"0,0075", "43,9650", "21,9862"}, {"0,3792", "8,4233", "4,4013"},
        {"9,3112", "5,8541", "7,5827"}, {"7,1550", "8,1189", "7,6369"},
    };
    for (const auto& c : cases) {
        // The gap must not count towards the average: 4,3353 + 4,4364 = 8,7717, and half of it is
        // 4,38585, a tie at the fourth decimal. The lone resistance of 1 keeps the short-circuit
        // division away from zero.
        ChoosingWindow emf({c.first, "", c.second}, {"1"});
        ASSERT_EQ(emf.pressNext(), "");
        EXPECT_EQ(emf.text(averageEmfField()), c.average) << c.first << " + " << c.second;

        // The same pair in the other column, with the gap in front, must give the same text.
        ChoosingWindow resistance({"1"}, {"", c.first, c.second});
        ASSERT_EQ(resistance.pressNext(), "");
        EXPECT_EQ(resistance.text(averageResistanceField()), c.average) << c.first << " + " << c.second;
    }
}

// The average of four-decimal texts as 64-bit-mantissa arithmetic gives it:
// each text read to 64 bits, added to the sum at 64 bits, the sum rounded to
// 53 bits; the quotient and the product by 10000 at 64 bits; then rounded to
// an integer, halves to even.  Shown as a four-decimal text under a comma.
std::string oracleAverage(const std::vector<std::string>& pointTexts)
{
    mpfr_t sum;
    mpfr_t value;
    mpfr_t wide;
    // The null pointer ends the variadic list; it needs the cast to be passed as a pointer.
    mpfr_inits2(64, value, wide, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(sum, 53);
    // A fresh MPFR number is NaN, which would spread through every addition.
    mpfr_set_zero(sum, 1);
    for (const std::string& text : pointTexts) {
        mpfr_set_str(value, text.c_str(), 10, MPFR_RNDN);
        // Adding into wide first rounds to 64 bits and the copy to sum then rounds to 53; adding
        // straight into sum would round once and could end on another neighbour.
        mpfr_add(wide, sum, value, MPFR_RNDN);
        mpfr_set(sum, wide, MPFR_RNDN);
    }
    mpfr_div_ui(wide, sum, pointTexts.size(), MPFR_RNDN);
    mpfr_mul_ui(wide, wide, 10000, MPFR_RNDN);
    mpfr_rint(wide, wide, MPFR_RNDN);
    const long scaled = mpfr_get_si(wide, MPFR_RNDN);
    mpfr_clears(sum, value, wide, static_cast<mpfr_ptr>(nullptr));

    std::string text = std::to_string(scaled / 10000);
    // Adding 10000 keeps leading zeros: 75 becomes 10075, and without its first digit "0075". This
    // holds for sums that are not negative, as here.
    std::string fraction = std::to_string(10000 + scaled % 10000).substr(1);
    // Trailing zeros go: "5000" becomes "5". For "0000" the search gives npos, npos + 1 wraps to
    // 0, and the whole fraction is erased.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? text : text + "," + fraction;
}

TEST(NextAverages, RandomChoicesAgreeWithSixtyFourBitArithmetic)
{
    // The fixed seed repeats the same choices on each run, so a failure can be reproduced.
    std::mt19937_64 random(1843);
    for (int i = 0; i < 4000; ++i) {
        const int count = 2 + static_cast<int>(random() % 5);
        std::vector<std::string> pointTexts;
        std::vector<std::string> commaTexts;
        for (int j = 0; j < count; ++j) {
            // Values run from 0.0000 to 99.9999; 75 is printed as "0.0075".
            const auto scaled = static_cast<long>(random() % 1'000'000);
            char point[32];
            std::snprintf(point, sizeof point, "%ld.%04ld", scaled / 10000, scaled % 10000);
            pointTexts.emplace_back(point);
            // MPFR reads the text with a point and the window the same digits with a comma.
            std::string withComma = point;
            withComma[withComma.find('.')] = ',';
            commaTexts.push_back(withComma);
        }
        ChoosingWindow window(commaTexts, {"1"});
        ASSERT_EQ(window.pressNext(), "");
        ASSERT_EQ(window.text(averageEmfField()), oracleAverage(pointTexts)) << testing::PrintToString(commaTexts);
    }
}

// The columns follow the order of writing: for resistances 1 and -1 the averages "1" and "0" are
// stored, then the division by zero leaves the short-circuit current and the efficiency "old".
TEST(NextFaults, EachEndsThePressWhereItArisesAndKeepsWhatWasWritten)
{
    // Times 10000 this is 2^63, one more than a signed 64-bit integer holds; 922337203685477,5
    // gives 9223372036854775000, which still fits.
    const std::string twoTo63Over10000 = "922337203685477,5808";  // 2^63 / 10^4
    const struct {
        const char* what;
        std::vector<std::string> emf;
        std::vector<std::string> resistance;
        std::string count;
        std::vector<std::string> voltages;
        const char* error;
        const char* averageEmf;
        const char* averageResistance;
        const char* shortCircuit;
        // With voltages 1 and 1e15 the fault lies in the second row, yet the first must stay "old"
        // too.
        const char* efficiency1;
    } cases[] = {
        {"the EMF sum overflows", {"1e308", "1e308"}, {"1"}, "2", {"1", "1"}, "EOverflow", "old", "old", "old", "old"},
        {"the resistance sum overflows",
         {"1"},
         {"1e308", "1e308"},
         "2",
         {"1", "1"},
         "EOverflow",
         "1",
         "old",
         "old",
         "old"},
        {"a sum back inside the double range",
         {"-1e308", "2e308"},
         {"1"},
         "2",
         {"1", "1"},
         "EInvalidOp",
         "old",
         "old",
         "old",
         "old"},
        {"a value beyond the extended range",
         {"1", "1e5000"},
         {"1"},
         "2",
         {"1", "1"},
         "EConvertError",
         "old",
         "old",
         "old",
         "old"},
        {"an EMF average of 2^63/10^4",
         {twoTo63Over10000},
         {"1"},
         "2",
         {"1", "1"},
         "EInvalidOp",
         "old",
         "old",
         "old",
         "old"},
        {"a resistance average of 2^63/10^4",
         {"1"},
         {twoTo63Over10000},
         "2",
         {"1", "1"},
         "EInvalidOp",
         "1",
         "old",
         "old",
         "old"},
        {"averages just below 2^63/10^4",
         {"922337203685477,5"},
         {"922337203685477,5"},
         "9",
         {},
         "",
         "922337203685478",
         "922337203685478",
         "1",
         "old"},
        {"a short-circuit current beyond 64 bits",
         {"922337203685477"},
         {"0,0001"},
         "2",
         {"1", "1"},
         "EInvalidOp",
         "922337203685477",
         "0,0001",
         "old",
         "old"},
        {"an efficiency beyond the double range",
         {"0,0001"},
         {"1"},
         "2",
         {"1e308", "1"},
         "EOverflow",
         "0,0001",
         "1",
         "0,0001",
         "old"},
        {"an efficiency beyond 64 bits",
         {"0,0001"},
         {"1"},
         "2",
         {"1", "1e15"},
         "EInvalidOp",
         "0,0001",
         "1",
         "0,0001",
         "old"},
        {"a voltage beyond the double range", {"1"}, {"1"}, "2", {"1", "1e400"}, "EOverflow", "1", "1", "1", "old"},
        {"a zero resistance average", {"1"}, {"1", "-1"}, "2", {"1", "1"}, "EZeroDivide", "1", "0", "old", "old"},
    };
    for (const auto& c : cases) {
        ChoosingWindow window(c.emf, c.resistance, c.count, c.voltages);
        // The marker tells a field the press never reached from one it wrote.
        for (const ControlId id :
             {averageEmfField(), averageResistanceField(), shortCircuitField(), efficiencyField(1)})
            window.form.setText(id, "old");
        EXPECT_EQ(window.pressNext(), c.error) << c.what;
        EXPECT_EQ(window.text(averageEmfField()), c.averageEmf) << c.what;
        EXPECT_EQ(window.text(averageResistanceField()), c.averageResistance) << c.what;
        EXPECT_EQ(window.text(shortCircuitField()), c.shortCircuit) << c.what;
        EXPECT_EQ(window.text(efficiencyField(1)), c.efficiency1) << c.what;
        // An error leaves the Done flags: neither button, no message.
        EXPECT_FALSE(window.form.isEnabled(bbRun2)) << c.what;
        EXPECT_FALSE(window.form.isVisible(lbOutPut2)) << c.what;
    }
}

}  // namespace
