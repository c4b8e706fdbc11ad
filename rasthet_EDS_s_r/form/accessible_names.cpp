// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/accessible_names.h"

#include "calc/pairs.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::text::Id;

QString said(Id id, int n)
{
    return qs(calc::text::message(id, {std::to_string(n)}));
}

// "пары i–k" for pair cell p under this count, or ", строка p".
QString pairPart(int p, int count)
{
    if (count >= 2 && count <= calc::maxRows) {
        for (const calc::Pair& pair : calc::pairsOf(count))
            if (pair.p == p)
                return qs(calc::text::message(Id::nameOfPair, {std::to_string(pair.i), std::to_string(pair.k)}));
    }
    return said(Id::nameRow, p);
}

QString withPart(Id id, const QString& part)
{
    return qs(calc::text::message(id, {part.toStdString()}));
}

}  // namespace

QString accessibleNameOf(calc::ControlId field, int count)
{
    const int n = field.number;
    if (field == calc::countField())
        return qs(Id::nameCount);
    if (field.kind == calc::ControlKind::Input)
        return n <= 8 ? said(Id::nameVoltageRow, n - 1) : said(Id::nameCurrentRow, n - 8);
    if (n <= 21)
        return withPart(Id::nameEmf, pairPart(n, count));
    if (n <= 42)
        return said(Id::nameChosenEmf, n - 21);
    if (n == 43)
        return qs(Id::nameAverageEmf);
    if (n <= 64)
        return withPart(Id::nameResistance, pairPart(n - 43, count));
    if (n <= 85)
        return said(Id::nameChosenResistance, n - 64);
    if (n == 86)
        return qs(Id::nameAverageResistance);
    if (n == 87)
        return qs(Id::nameShortCircuit);
    return said(Id::nameEfficiencyRow, n - 87);
}

}  // namespace gui
