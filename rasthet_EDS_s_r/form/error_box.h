// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace gui {

// The title of the application's boxes: the executable's file name without
// its folder, cut at its first ".", every character after the first in
// lower case ("rasthet_eds_s_r").
QString applicationTitle(const QString& executablePath);

// The message as the box shows it.  A message names the whole text that
// failed, which may be of any length: a quoted text of more than 1,000
// characters is shown as its first and last 500 with " … " between them, and
// a long quoted text may wrap at any character.  Shorter messages are shown
// as they are.
QString shownMessage(const QString& message);

// The text Ctrl+C puts on the clipboard from a box: the title, the whole
// message and the button's caption, between rules.
QString copiedBoxText(const QString& title, const QString& message, const QString& button);

// A modal box over `parent` with an error icon and one plain OK button;
// returns when the user has closed it.  Ctrl+C in it copies the whole message.
void showErrorBox(QWidget* parent, const QString& message);

}  // namespace gui
