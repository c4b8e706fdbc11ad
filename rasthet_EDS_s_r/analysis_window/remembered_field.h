// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QString;

namespace gui {

// The field's text is taken from the settings under `key`, and kept there
// whenever the user changes it.
void rememberText(QLineEdit* field, const QString& key);

}  // namespace gui
