// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <string>

#include "calc/checked_math.h"
#include "calc/handlers.h"
#include "calc/number_text.h"
#include "calc/pair_values.h"
#include "calc/pairs.h"

namespace calc {

namespace {

// Four-decimal values of one column, 0 for a pair without a usable value.
struct PairColumn {
    std::array<std::int64_t, maxPairs> values{};
    int usable = 0;
};

// Each pair's value for one column, in pair order.
PairColumn computeColumn(int m, const RowValues& U, const RowValues& I,
                         PairValue (*value)(const RowValues&, const RowValues&, int, int))
{
    PairColumn column;
    for (const Pair& pair : pairsOf(m)) {
        const PairValue v = value(U, I, pair.i, pair.k);
        if (v.usable) {
            ++column.usable;
            column.values[pair.p - 1] = v.fourDecimal;
        }
    }
    return column;
}

// All 21 cells when the column has a usable value, emptying cells of pairs
// without one; otherwise "нет" in the first cell and the message.
void writeColumn(Controls& form, const PairColumn& column, ControlId (*cell)(int), const NumberFormat& format)
{
    if (column.usable == 0) {
        form.setText(cell(1), "нет");
        form.setVisible(lbOutPut, true);
        return;
    }
    for (int p = 1; p <= maxPairs; ++p) {
        const std::int64_t value = column.values[p - 1];
        form.setText(cell(p), value != 0 ? showFourDecimal(value, format) : std::string());
    }
}

}  // namespace

void bbRunClick(Controls& form, const NumberFormat& format)
{
    form.setVisible(lbOutPut, false);
    form.setEnabled(bbRun2, false);
    form.setVisible(lbOutPut2, false);

    const std::string countText = form.text(countField());
    if (countText.empty()) {
        form.setVisible(lbOutPut, true);
        return;
    }
    const int m = ParseCount(countText);
    if (m < 2 || m > maxRows) {
        form.setVisible(lbOutPut, true);
        return;
    }

    // The U fields of rows 1..m, then the I fields; an empty one stops the run.
    RowValues U{};
    RowValues I{};
    for (auto [values, field] : {std::pair{&U, &voltageField}, std::pair{&I, &currentField}}) {
        for (int k = 1; k <= m; ++k) {
            const std::string text = form.text(field(k));
            if (text.empty()) {
                form.setVisible(lbOutPut, true);
                return;
            }
            (*values)[k] = storeDouble(ParseValue(text, format));
        }
    }

    const PairColumn emf = computeColumn(m, U, I, pairEmf);
    writeColumn(form, emf, pairEmfCell, format);

    const PairColumn resistance = computeColumn(m, U, I, pairResistance);
    writeColumn(form, resistance, pairResistanceCell, format);

    if (emf.usable > 0 && resistance.usable > 0) {
        form.setVisible(lbOutPut2, true);
        setChosenCellsEnabled(form, true);
        form.setEnabled(bbRun2, true);
        form.setEnabled(bbRun, false);
    }
}

}  // namespace calc
