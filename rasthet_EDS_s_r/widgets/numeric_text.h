// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gui {

// A number, an interval, a result or the mark of none: what is read digit
// by digit, and lined up on the right in a table.
inline bool alignsAsNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first.isDigit() || first == QLatin1Char('-') || first == QChar(0x2212) || first == QLatin1Char('[') ||
           first == QLatin1Char('(') || text == QStringLiteral("—") || text == QStringLiteral("∞");
}

}  // namespace gui
