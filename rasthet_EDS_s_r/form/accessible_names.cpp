// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/accessible_names.h"

#include "calc/pairs.h"

namespace gui {

namespace {

// "пары i–k" for pair cell p under this count, or ", строка p".
QString pairPart(int p, int count)
{
    if (count >= 2 && count <= calc::maxRows) {
        for (const calc::Pair& pair : calc::pairsOf(count))
            if (pair.p == p)
                return QStringLiteral(" пары ") + QString::number(pair.i) + QStringLiteral("–") +
                       QString::number(pair.k);
    }
    return QStringLiteral(", строка ") + QString::number(p);
}

}  // namespace

QString accessibleNameOf(calc::ControlId field, int count)
{
    const int n = field.number;
    if (field == calc::countField())
        return QStringLiteral("число измерений");
    if (field.kind == calc::ControlKind::Input)
        return n <= 8 ? QStringLiteral("U, строка ") + QString::number(n - 1)
                      : QStringLiteral("I, строка ") + QString::number(n - 8);
    if (n <= 21)
        return QStringLiteral("ЭДС") + pairPart(n, count);
    if (n <= 42)
        return QStringLiteral("близкое значение ЭДС, строка ") + QString::number(n - 21);
    if (n == 43)
        return QStringLiteral("среднее ЭДС");
    if (n <= 64)
        return QStringLiteral("сопротивление") + pairPart(n - 43, count);
    if (n <= 85)
        return QStringLiteral("близкое значение сопротивления, строка ") + QString::number(n - 64);
    if (n == 86)
        return QStringLiteral("среднее сопротивление");
    if (n == 87)
        return QStringLiteral("ток короткого замыкания");
    return QStringLiteral("КПД, строка ") + QString::number(n - 87);
}

}  // namespace gui
