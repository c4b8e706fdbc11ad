// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace gui {

// Asks before something is replaced: true when the user pressed `yes`;
// "Отмена" is the default, and Esc or closing the box answers it.
bool confirmed(QWidget* parent, const QString& title, const QString& question, const QString& yes);

}  // namespace gui
