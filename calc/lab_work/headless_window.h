// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "calc/errors.h"
#include "calc/headless_form.h"
#include "calc/lab_work/user_window.h"

namespace calc {

// The headless window as a user works it, for a front end without a screen
// (calc-script, the teacher's report).  An error a handler raises goes to
// `shown`, as an error box would show it; without one it reaches the caller.
class HeadlessWindow final : public UserWindow {
public:
    using ErrorShown = std::function<void(const Exception& error)>;

    explicit HeadlessWindow(NumberFormat format = {}, ErrorShown shown = {}) : form_(format), shown_(std::move(shown))
    {
    }

    [[nodiscard]] HeadlessForm& form() { return form_; }
    [[nodiscard]] const HeadlessForm& form() const { return form_; }

    [[nodiscard]] const Controls& controls() const override { return form_.model(); }
    [[nodiscard]] bool isEnabled(ControlId control) const override { return form_.model().isEnabled(control); }
    [[nodiscard]] NumberFormat format() const override { return form_.format(); }
    bool type(ControlId field, const std::string& text) override { return form_.type(field, text); }
    bool press(ControlId button) override
    {
        if (!shown_)
            return form_.click(button);
        try {
            return form_.click(button);
        } catch (const Exception& error) {
            shown_(error);
            return true;
        }
    }

private:
    HeadlessForm form_;
    ErrorShown shown_;
};

}  // namespace calc
