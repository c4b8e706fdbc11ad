// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional_settings.h"

#include <QLocale>

#include "number_format.h"

char decimalSeparatorOf(const QLocale& locale)
{
    // Qt 6 gives the separator as a string, passed on as UTF-8.
    return calc::decimalSeparatorFromSetting(locale.decimalPoint().toStdString());
}
