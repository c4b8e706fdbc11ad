// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/controls.h"
#include "calc/number_format.h"

namespace calc {

// A window as its user works it: what a lab work needs of each front end
// (calc-script's headless window, the Qt window, the page).  Each carries
// out the actions its own way: the same handlers run, and the front end
// shows what they raise.
class UserWindow {
public:
    virtual ~UserWindow() = default;

    // The fields as the handlers see them.
    [[nodiscard]] virtual const Controls& controls() const = 0;
    // Whether a control can be used now: the window's stage.
    [[nodiscard]] virtual bool isEnabled(ControlId control) const = 0;
    [[nodiscard]] virtual NumberFormat format() const = 0;
    // The user replaces the whole text of an enabled field; its change
    // handler runs.  False, and nothing happens, where it is disabled.
    virtual bool type(ControlId field, const std::string& text) = 0;
    // The user presses an enabled button; its handler runs, and an error it
    // raises is shown as the front end shows such errors.  False, and
    // nothing happens, where it is disabled.
    virtual bool press(ControlId button) = 0;
};

}  // namespace calc
