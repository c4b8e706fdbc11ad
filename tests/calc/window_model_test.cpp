// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace calc;

// A fresh model is walked control by control, so a control added to allControls() as a field must
// start empty and, unless it falls in one of the ranges below, enabled.
TEST(WindowModel, FirstState)
{
    const WindowModel model;
    for (const ControlId id : allControls()) {
        if (isField(id)) {
            EXPECT_EQ(model.text(id), "") << controlName(id);
            // Of the Input fields just number 1 starts enabled; number 2 and up start disabled.
            const bool reading = id.kind == ControlKind::Input && id.number >= 2;
            // The bounds are inclusive: edOutput(21) starts enabled, edOutput(22) and edOutput(42)
            // disabled, edOutput(43) enabled again.
            const bool chosen = id.kind == ControlKind::Output &&
                                ((id.number >= 22 && id.number <= 42) || (id.number >= 65 && id.number <= 85));
            EXPECT_EQ(model.isEnabled(id), !reading && !chosen) << controlName(id);
        }
    }
    EXPECT_FALSE(model.isVisible(lbOutPut));
    EXPECT_FALSE(model.isVisible(lbOutPut2));
    EXPECT_TRUE(model.isEnabled(bbRun));
    EXPECT_FALSE(model.isEnabled(bbRun2));
    EXPECT_TRUE(model.isEnabled(Button1));
    EXPECT_FALSE(model.focus());
}

TEST(WindowModel, ChangeFiresOnlyForADifferentTextAndBeforeSetTextReturns)
{
    WindowModel model;
    std::vector<std::string> seen;
    // The handler reads the text back from the model, so an entry such as "edOutput5=1" shows that
    // the new text is stored before the handler runs.
    model.setChangeHandler([&](ControlId field) { seen.push_back(controlName(field) + "=" + model.text(field)); });
    model.setText(edOutput(5), "1");
    model.setText(edOutput(5), "1");
    model.setText(edInput(1), "3");
    model.setText(edInput(1), "");
    // The field is empty already, so this is no change: five calls give three entries.
    model.setText(edInput(2), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"edOutput5=1", "edInput1=3", "edInput1="}));
}

TEST(WindowModel, MisuseByAHandlerIsAProgrammingError)
{
    WindowModel model;
    EXPECT_THROW(model.setFocus(edInput(2)), std::logic_error);   // disabled
    EXPECT_THROW(model.setFocus(edOutput(1)), std::logic_error);  // not an input field
    EXPECT_THROW(model.setText(bbRun, "x"), std::logic_error);
    EXPECT_THROW((void)model.text(lbOutPut), std::logic_error);
    EXPECT_THROW(model.setEnabled(lbOutPut, true), std::logic_error);
    EXPECT_THROW(model.setVisible(edInput(1), true), std::logic_error);
    EXPECT_THROW(model.userFocus(edOutput(22)), std::logic_error);  // disabled
    // The macro wraps both calls, so the throw may come from edInput or from setText.
    EXPECT_THROW(model.setText(edInput(16), ""), std::logic_error);
}

TEST(WindowModel, DisablingTheFocusedFieldLeavesNoFocus)
{
    WindowModel model;
    // Needed first: edInput(3) starts disabled, and setFocus throws on a disabled field.
    model.setEnabled(edInput(3), true);
    model.setFocus(edInput(3));
    EXPECT_EQ(model.focus(), edInput(3));
    // Disabling a field that does not hold the focus must leave the focus where it is.
    model.setEnabled(edInput(4), false);
    EXPECT_EQ(model.focus(), edInput(3));
    model.setEnabled(edInput(3), false);
    EXPECT_FALSE(model.focus());
    // userFocus takes an output field, which setFocus refuses.
    model.userFocus(edOutput(1));
    EXPECT_EQ(model.focus(), edOutput(1));
}

}  // namespace
