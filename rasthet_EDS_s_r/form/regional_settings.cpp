// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/regional_settings.h"

#include <QLocale>

#include "calc/number_format.h"

namespace gui {

// Hands the locale's decimal point, as UTF-8 bytes, to calc, which reduces it to one char.
char decimalSeparatorOf(const QLocale& locale)
{
    return calc::decimalSeparatorFromSetting(locale.decimalPoint().toStdString());
}

}  // namespace gui
