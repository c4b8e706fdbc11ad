// SPDX-License-Identifier: GPL-3.0-or-later
// The headless window driven as a user drives it: where the focus goes after
// each button.

#include "calc/headless_form.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/errors.h"

namespace {

using namespace calc;

// Types a count of 2 and two readings that give usable values, under a comma.
void typeTwoReadings(HeadlessForm& form)
{
    form.type(edInput(1), "2");
    form.type(edInput(2), "1,4");
    form.type(edInput(3), "1,2");
    form.type(edInput(9), "0,2");
    form.type(edInput(10), "0,4");
}

std::string focusName(const HeadlessForm& form)
{
    return form.model().focus() ? controlName(*form.model().focus()) : "none";
}

TEST(FocusAfterAButton, MovesOffWhatTheHandlerDisabledToTheCellFilledInNext)
{
    HeadlessForm form(NumberFormat{','});

    // "Пуск" disables itself: the chosen EMF cells come next.
    typeTwoReadings(form);
    ASSERT_TRUE(form.click(bbRun));
    EXPECT_EQ(focusName(form), "edOutput22");

    // "Далее" disables itself: the average EMF in Done.
    form.type(edOutput(22), "1,6");
    form.type(edOutput(65), "1");
    ASSERT_TRUE(form.click(bbRun2));
    EXPECT_EQ(focusName(form), "edOutput43");

    // "очистить" leaves the focus on the last reading it emptied, which it
    // disables: the count comes next.
    ASSERT_TRUE(form.click(Button1));
    EXPECT_EQ(focusName(form), "edInput1");
}

TEST(FocusAfterAButton, StaysOnAButtonThatIsStillEnabled)
{
    HeadlessForm form(NumberFormat{','});
    ASSERT_TRUE(form.click(bbRun));  // no count: only the message
    EXPECT_EQ(focusName(form), "bbRun");
    ASSERT_TRUE(form.click(Button1));  // an empty window: no field changes
    EXPECT_EQ(focusName(form), "Button1");
}

TEST(FocusAfterAButton, MovesOffAfterAnErrorToo)
{
    HeadlessForm form(NumberFormat{','});
    typeTwoReadings(form);
    ASSERT_TRUE(form.click(bbRun));
    form.type(edOutput(22), "x");
    EXPECT_THROW(form.click(bbRun2), EConvertError);
    EXPECT_EQ(focusName(form), "edOutput43");  // neither button is enabled

    // A Next that finds a column empty disables "Далее" and enables it
    // again: the focus has left it for the chosen cells.
    ASSERT_TRUE(form.click(Button1));
    typeTwoReadings(form);
    ASSERT_TRUE(form.click(bbRun));
    ASSERT_TRUE(form.click(bbRun2));
    EXPECT_EQ(focusName(form), "edOutput22");
}

}  // namespace
