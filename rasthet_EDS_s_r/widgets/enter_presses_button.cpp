// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/enter_presses_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace gui {

namespace {

// Turns Enter or Return into a click before the watched button sees the key; other events pass
// through.
class EnterPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter still goes to
        // the button.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key clicks once: its repeats are swallowed.
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

}  // namespace

void pressOnEnter(QPushButton* button)
{
    // The button, as parent, deletes the filter.
    button->installEventFilter(new EnterPressesButton(button));
}

}  // namespace gui
