// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gui {

// Qt's own texts (the fields' context menus, the buttons of boxes) in the
// user's language, from Qt's translations where they are installed (Debian's
// qt6-translations-l10n).  Without them Qt speaks English.
void installQtTranslation();

}  // namespace gui
