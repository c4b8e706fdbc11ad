// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_model.h"

#include <stdexcept>

namespace calc {

namespace {

// Keeps the window's state in memory and enforces the rules of its use. The methods first check
// the control's kind, and for the focus also that it is enabled, and throw before anything is
// changed; then they read or write the control's State. Only a changed text reaches the change
// handler; flags and focus change silently. The handler runs inside setText and may call back into
// the model.
void require(bool condition, ControlId id, const char* what)
{
    if (!condition)
        throw std::logic_error(controlName(id) + ": " + what);
}

}  // namespace

WindowModel::WindowModel()
{
    // No handler is set yet at this point, so nothing done here can fire one.
    setFirstStateFlags(*this);
}

std::string WindowModel::text(ControlId field) const
{
    require(isField(field), field, "only fields have a text");
    return state(field).text;
}

void WindowModel::setText(ControlId field, const std::string& text)
{
    require(isField(field), field, "only fields have a text");
    State& s = state(field);
    // Writing the same text again fires nothing, which also ends the recursion when a handler
    // writes a field's own text back.
    if (s.text == text)
        return;
    // Stored before the handler is called, so that a handler reading the field sees the new text.
    s.text = text;
    if (onChange_)
        onChange_(field);
}

void WindowModel::setEnabled(ControlId control, bool enabled)
{
    require(control.kind != ControlKind::Message, control, "messages are shown, not enabled");
    // Enabling a control again does not bring back a focus it lost here.
    state(control).enabled = enabled;
    // A disabled control cannot keep the keyboard focus.
    if (!enabled && focus_ == control)
        focus_.reset();
}

void WindowModel::setVisible(ControlId message, bool visible)
{
    require(message.kind == ControlKind::Message, message, "only messages are shown or hidden");
    state(message).visible = visible;
}

void WindowModel::setFocus(ControlId inputField)
{
    require(inputField.kind == ControlKind::Input, inputField, "the logic gives the focus only to input fields");
    // A caller that enables a field and focuses it must do so in that order.
    require(state(inputField).enabled, inputField, "a disabled field cannot take the focus");
    focus_ = inputField;
}

bool WindowModel::isEnabled(ControlId control) const
{
    require(control.kind != ControlKind::Message, control, "messages are shown, not enabled");
    return state(control).enabled;
}

bool WindowModel::isVisible(ControlId message) const
{
    require(message.kind == ControlKind::Message, message, "only messages are shown or hidden");
    return state(message).visible;
}

void WindowModel::userFocus(ControlId control)
{
    // Wider than setFocus: buttons and result fields pass too, as long as they are enabled.
    require(control.kind != ControlKind::Message, control, "messages cannot take the focus");
    require(state(control).enabled, control, "a disabled control cannot take the focus");
    focus_ = control;
}

}  // namespace calc
