// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;

namespace gui {

// Enter and Return press the button while it has the focus, as Space does.
// A push button outside a dialog otherwise ignores them.
void pressOnEnter(QPushButton* button);

}  // namespace gui
