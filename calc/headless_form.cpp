// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/headless_form.h"

#include <stdexcept>

#include "calc/events.h"
#include "calc/focus_rule.h"

namespace calc {

// Drives the window model as a user would: type and click refuse a disabled control, then move the
// focus before acting. The change handler holds `this`, so the form must stay where it was built.
HeadlessForm::HeadlessForm(NumberFormat format) : format_(format)
{
    model_.setChangeHandler([this](ControlId field) { dispatchChange(model_, field); });
}

bool HeadlessForm::type(ControlId field, const std::string& text)
{
    // A control of the wrong kind is the caller's mistake and throws, while a disabled one just
    // gives false.
    if (!isField(field))
        throw std::logic_error(controlName(field) + " is not a field");
    if (!model_.isEnabled(field))
        return false;
    model_.userFocus(field);
    model_.setText(field, text);
    return true;
}

bool HeadlessForm::click(ControlId button)
{
    if (button.kind != ControlKind::Button)
        throw std::logic_error(controlName(button) + " is not a button");
    if (!model_.isEnabled(button))
        return false;
    model_.userFocus(button);
    try {
        dispatchClick(model_, format_, button);
    } catch (...) {
        // The focus is moved before the error goes on, so whoever catches it sees the final focus.
        moveFocusOffDisabled();
        throw;
    }
    moveFocusOffDisabled();
    return true;
}

void HeadlessForm::moveFocusOffDisabled()
{
    // The model drops the focus of a control as it is disabled.
    if (!model_.focus())
        model_.userFocus(focusAfterDisabling(model_.isEnabled(bbRun2), model_.isEnabled(bbRun)));
}

}  // namespace calc
