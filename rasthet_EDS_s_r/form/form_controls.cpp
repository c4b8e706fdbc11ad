// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/form_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

#include "calc/focus_rule.h"
#include "rasthet_EDS_s_r/form/oem_line_edit.h"

namespace gui {

// Maps the calculation's control ids to Qt widgets and carries out its operations on them. Field
// numbers count from 1, so input 1 is edInput[0], and at() throws std::out_of_range past the
// array. Focus handling depends on order: startHandler clears focusLost_, setEnabled raises it
// when the focused widget is disabled, setFocus clears it again, and moveFocusOffDisabled acts
// only if it is still set.
QLineEdit* FormWidgets::field(calc::ControlId id) const
{
    switch (id.kind) {
    case calc::ControlKind::Input: return edInput.at(static_cast<std::size_t>(id.number - 1));
    case calc::ControlKind::Output: return edOutput.at(static_cast<std::size_t>(id.number - 1));
    default: throw std::logic_error(calc::controlName(id) + " is not a field");
    }
}

QWidget* FormWidgets::control(calc::ControlId id) const
{
    if (calc::isField(id))
        return field(id);
    if (id == calc::lbOutPut)
        return lbOutPut;
    if (id == calc::lbOutPut2)
        return lbOutPut2;
    if (id == calc::bbRun)
        return bbRun;
    if (id == calc::bbRun2)
        return bbRun2;
    if (id == calc::Button1)
        return Button1;
    throw std::logic_error("no such control");
}

std::string FormControls::text(calc::ControlId id) const
{
    return widgets_.field(id)->text().toStdString();
}

void FormControls::setText(calc::ControlId id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    QLineEdit* edit = widgets_.field(id);
    if (edit->text() == value)
        return;  // an unchanged text fires no change event
    if (auto* oem = qobject_cast<OemLineEdit*>(edit))
        oem->setProgramText(value);
    else
        edit->setText(value);
}

void FormControls::setEnabled(calc::ControlId id, bool enabled)
{
    QWidget* widget = widgets_.control(id);
    // Tested before the widget is disabled, because Qt moves the focus on during that call and the
    // comparison would then fail.
    if (!enabled && window_->focusWidget() == widget)
        focusLost_ = true;
    widget->setEnabled(enabled);
}

void FormControls::setVisible(calc::ControlId id, bool visible)
{
    if (id.kind != calc::ControlKind::Message)
        throw std::logic_error(calc::controlName(id) + " is not a message");
    widgets_.control(id)->setVisible(visible);
}

void FormControls::setFocus(calc::ControlId id)
{
    widgets_.field(id)->setFocus(Qt::OtherFocusReason);
    focusLost_ = false;
}

void FormControls::moveFocusOffDisabled()
{
    if (!focusLost_)
        return;
    focusLost_ = false;
    // The choice depends on which buttons are enabled now, so it is right only once the handler
    // has finished switching them.
    const calc::ControlId next = calc::focusAfterDisabling(widgets_.bbRun2->isEnabled(), widgets_.bbRun->isEnabled());
    widgets_.field(next)->setFocus(Qt::OtherFocusReason);
}

}  // namespace gui
