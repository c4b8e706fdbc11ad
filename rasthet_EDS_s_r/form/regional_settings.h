// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;

namespace gui {

// The decimal separator the regional settings give: a point when they give
// none, more than one character, or one the field texts cannot carry as a
// single byte.
char decimalSeparatorOf(const QLocale& locale);

}  // namespace gui
