// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_layout/field_names.h"

#include "calc/pairs.h"
#include "calc/text/text.h"

namespace calc::layout {

namespace {

using text::Id;

// Turns a field's number into its spoken name. accessibleNameOf finds the block of numbers the
// field lies in, takes off the block's offset to get the row or pair cell, and fills a catalogue
// text with it. For the cells of pairs, pairPart looks the cell up among the pairs of the count
// and falls back to the row when the count is out of range or no pair has that cell.
std::string said(Id id, int n)
{
    return text::say(text::message(id, {std::to_string(n)}));
}

// "пары i–k" for pair cell p under this count, or ", строка p".
std::string pairPart(int p, int count)
{
    if (count >= 2 && count <= calc::maxRows) {
        for (const calc::Pair& pair : calc::pairsOf(count))
            if (pair.p == p)
                return text::say(text::message(Id::nameOfPair, {std::to_string(pair.i), std::to_string(pair.k)}));
    }
    return said(Id::nameRow, p);
}

std::string withPart(Id id, const std::string& part)
{
    return text::say(text::message(id, {part}));
}

}  // namespace

std::string accessibleNameOf(ControlId field, int count)
{
    const int n = field.number;
    if (field == calc::countField())
        return text::say(Id::nameCount);
    if (field.kind == calc::ControlKind::Input)
        return n <= 8 ? said(Id::nameVoltageRow, n - 1) : said(Id::nameCurrentRow, n - 8);
    // From here the tests rise, so each needs only its upper bound: 50 passes 21, 42 and 43 and
    // becomes resistance cell 50 - 43 = 7. Their order must stay.
    if (n <= 21)
        return withPart(Id::nameEmf, pairPart(n, count));
    if (n <= 42)
        return said(Id::nameChosenEmf, n - 21);
    if (n == 43)
        return text::say(Id::nameAverageEmf);
    if (n <= 64)
        return withPart(Id::nameResistance, pairPart(n - 43, count));
    if (n <= 85)
        return said(Id::nameChosenResistance, n - 64);
    if (n == 86)
        return text::say(Id::nameAverageResistance);
    if (n == 87)
        return text::say(Id::nameShortCircuit);
    return said(Id::nameEfficiencyRow, n - 87);
}

}  // namespace calc::layout
