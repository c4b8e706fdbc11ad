#include "regional_settings.h"

#include <QLocale>

char decimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() != 1 || point[0].unicode() >= 0x80)
        return '.';
    return static_cast<char>(point[0].unicode());
}
