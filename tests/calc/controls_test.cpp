// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using namespace calc;

TEST(Controls, NamesAndIndicesCoverEveryControlOnce)
{
    const auto& all = allControls();
    // Stops the test on a mismatch, because the fixed index 15 and front() and back() below rely
    // on a full list.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(controlCount));
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(controlIndex(all[i]), static_cast<int>(i));
        const std::string name = controlName(all[i]);
        EXPECT_EQ(controlByName(name), all[i]) << name;
        names.insert(name);
    }
    // A set drops repeats, so equal sizes mean that no two controls share a name.
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(controlName(all.front()), "edInput1");
    // The fifteen inputs take indices 0 to 14, so the first output has index 15.
    EXPECT_EQ(controlName(all[15]), "edOutput1");
    EXPECT_EQ(controlName(all.back()), "Button1");
}

TEST(Controls, RolesNameTheirFields)
{
    // Role numbers start at 1, and checking both ends pins the offset: voltages 1 to 7 are inputs
    // 2 to 8, and currents follow directly as 9 to 15.
    EXPECT_EQ(controlName(voltageField(1)), "edInput2");
    EXPECT_EQ(controlName(voltageField(7)), "edInput8");
    EXPECT_EQ(controlName(currentField(1)), "edInput9");
    EXPECT_EQ(controlName(currentField(7)), "edInput15");
    EXPECT_EQ(controlName(chosenEmfCell(21)), "edOutput42");
    EXPECT_EQ(controlName(pairResistanceCell(1)), "edOutput44");
    EXPECT_EQ(controlName(chosenResistanceCell(21)), "edOutput85");
    EXPECT_EQ(controlName(efficiencyField(7)), "edOutput94");
}

TEST(Controls, UnknownNamesAndNumbersAreRejected)
{
    for (const char* name : {"edInput0", "edInput16", "edOutput95", "Memo1", "bbrun", "", "lbOutPut3"})
        EXPECT_FALSE(controlByName(name)) << name;
    // An unknown name gives an empty result, but a number outside its kind's range, such as input
    // 16 of 15, raises logic_error.
    EXPECT_THROW(controlIndex(edInput(16)), std::logic_error);
    EXPECT_THROW(controlIndex(edOutput(0)), std::logic_error);
    EXPECT_THROW(controlIndex({ControlKind::Button, 4}), std::logic_error);
}

}  // namespace
