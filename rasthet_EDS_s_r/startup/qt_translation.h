// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/text/text.h"

namespace gui {

// Qt's own texts (the fields' context menus, the buttons of boxes) in the
// program's language, from Qt's translations where they are installed
// (Debian's qt6-translations-l10n): Russian from them, English as Qt speaks
// it.  The translation's file is read when Qt first asks for a text.
// Called again, it replaces the translation it installed.
void installQtTranslation(calc::text::Language language);

}  // namespace gui
