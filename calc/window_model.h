// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "calc/controls.h"

namespace calc {

// The window without a screen: it records every control's text and flags,
// and fires the change event of a field synchronously when its text changes,
// as a real field would.  Misuse by a handler (a text written into a button,
// the focus given to a disabled field, ...) throws std::logic_error, so that a
// handler bug shows in tests.
class WindowModel final : public Controls {
public:
    using ChangeHandler = std::function<void(ControlId field)>;

    // The first state of the window.
    WindowModel();

    void setChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }

    [[nodiscard]] std::string text(ControlId field) const override;
    void setText(ControlId field, const std::string& text) override;
    void setEnabled(ControlId control, bool enabled) override;
    void setVisible(ControlId message, bool visible) override;
    void setFocus(ControlId inputField) override;

    [[nodiscard]] bool isEnabled(ControlId control) const;
    [[nodiscard]] bool isVisible(ControlId message) const;
    [[nodiscard]] std::optional<ControlId> focus() const { return focus_; }

    // The user clicks into an enabled field, input or result, or presses an
    // enabled button.
    void userFocus(ControlId control);

private:
    struct State {
        std::string text;
        bool enabled = true;
        bool visible = true;
    };
    State& state(ControlId id) { return states_[static_cast<std::size_t>(controlIndex(id))]; }
    [[nodiscard]] const State& state(ControlId id) const { return states_[static_cast<std::size_t>(controlIndex(id))]; }

    std::array<State, controlCount> states_;
    std::optional<ControlId> focus_;
    ChangeHandler onChange_;
};

}  // namespace calc
