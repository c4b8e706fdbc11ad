// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QPushButton;
class QWidget;

namespace gui {

// A push button for a shared command: it shows the action's text and tooltip,
// can be pressed while the action can be used, and triggers it.
QPushButton* actionButton(QAction* action, const QString& objectName, QWidget* parent);

}  // namespace gui
