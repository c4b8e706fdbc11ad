// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "calc/controls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gui {

// The window's widgets under the names of the calculation's controls.
struct FormWidgets {
    std::array<QLineEdit*, calc::inputFieldCount> edInput{};
    std::array<QLineEdit*, calc::outputFieldCount> edOutput{};
    QLabel* lbOutPut = nullptr;
    QLabel* lbOutPut2 = nullptr;
    QPushButton* bbRun = nullptr;
    QPushButton* bbRun2 = nullptr;
    QPushButton* Button1 = nullptr;

    // std::logic_error for an id that names no such widget.
    [[nodiscard]] QLineEdit* field(calc::ControlId id) const;
    [[nodiscard]] QWidget* control(calc::ControlId id) const;
};

// The handlers' operations on the window's widgets.  It also notes when a
// handler disables the control that has the focus, where Qt would pass the
// focus on to the next control in the chain, so that the window can move it
// to the cell the user fills in next instead.
class FormControls final : public calc::Controls {
public:
    FormControls(QWidget* window, const FormWidgets& widgets) : window_(window), widgets_(widgets) {}

    [[nodiscard]] std::string text(calc::ControlId field) const override;
    void setText(calc::ControlId field, const std::string& text) override;
    void setEnabled(calc::ControlId control, bool enabled) override;
    void setVisible(calc::ControlId message, bool visible) override;
    void setFocus(calc::ControlId inputField) override;

    // Before a button's handler runs.
    void startHandler() { focusLost_ = false; }
    // After the handler, and after the error box it may have raised.
    void moveFocusOffDisabled();

private:
    QWidget* window_;
    const FormWidgets& widgets_;
    bool focusLost_ = false;
};

}  // namespace gui
