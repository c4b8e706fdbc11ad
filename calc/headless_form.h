// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/number_format.h"
#include "calc/window_model.h"

namespace calc {

// The window model with its events bound to the handlers, driven the way a
// user drives the real window.
class HeadlessForm {
public:
    explicit HeadlessForm(NumberFormat format = {});
    HeadlessForm(const HeadlessForm&) = delete;
    HeadlessForm& operator=(const HeadlessForm&) = delete;

    [[nodiscard]] WindowModel& model() { return model_; }
    [[nodiscard]] const WindowModel& model() const { return model_; }
    [[nodiscard]] NumberFormat& format() { return format_; }
    [[nodiscard]] const NumberFormat& format() const { return format_; }

    // The user clicks into `field` and replaces its whole text in one edit.
    // False, and nothing happens, when the field is disabled.
    bool type(ControlId field, const std::string& text);

    // The user presses `button`, which takes the focus.  False when it is
    // disabled.  Errors of the handler (calc::Exception) reach the caller,
    // after the focus has left a control the handler disabled.
    bool click(ControlId button);

private:
    void moveFocusOffDisabled();

    WindowModel model_;
    NumberFormat format_;
};

}  // namespace calc
