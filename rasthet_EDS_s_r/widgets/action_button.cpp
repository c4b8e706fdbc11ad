// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/action_button.h"

#include <QAction>
#include <QPushButton>

namespace gui {

// Copies the action's state into the button once at creation and again on each change, while
// clicks go the other way into trigger().
QPushButton* actionButton(QAction* action, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(objectName);
    const auto follow = [button, action] {
        button->setText(action->text());
        // An action without its own tooltip returns one made from its text; where the two are
        // equal, the button shows none.
        button->setToolTip(action->toolTip() == action->text() ? QString() : action->toolTip());
        button->setAccessibleDescription(action->statusTip());
        button->setEnabled(action->isEnabled());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

}  // namespace gui
