// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window_fill.h"

#include <string>

namespace bench {

using namespace calc;

// Fills or empties groups of fields through the Controls interface, so the same texts serve the
// headless form and the Qt window. Numbers are typed with a decimal comma, as the forms' number
// format expects. The reading arrays hold seven texts, so maxRows must not exceed seven.
void typeSevenReadings(Controls& form)
{
    form.setText(countField(), "7");
    const char* voltages[] = {"1,45", "1,41", "1,35", "1,29", "1,26", "1,2", "1,14"};
    const char* currents[] = {"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"};
    for (int k = 1; k <= maxRows; ++k) {
        form.setEnabled(voltageField(k), true);
        form.setEnabled(currentField(k), true);
        form.setText(voltageField(k), voltages[k - 1]);
        form.setText(currentField(k), currents[k - 1]);
    }
}

void typeChosenValues(Controls& form)
{
    for (int p = 1; p <= maxPairs; ++p) {
        form.setEnabled(chosenEmfCell(p), true);
        form.setEnabled(chosenResistanceCell(p), true);
        // Odd and even rows differ, so the averages are not simply the typed value: over 21 rows,
        // 11 of 1,5 and 10 of 1,51.
        form.setText(chosenEmfCell(p), p % 2 != 0 ? "1,5" : "1,51");
        form.setText(chosenResistanceCell(p), p % 2 != 0 ? "0,5" : "0,52");
    }
}

void emptyPairCells(Controls& form)
{
    for (int p = 1; p <= maxPairs; ++p) {
        form.setText(pairEmfCell(p), "");
        form.setText(pairResistanceCell(p), "");
    }
}

void emptyFinalResults(Controls& form)
{
    for (const ControlId id : {averageEmfField(), averageResistanceField(), shortCircuitField()})
        form.setText(id, "");
    for (int k = 1; k <= maxRows; ++k)
        form.setText(efficiencyField(k), "");
}

void fillEveryField(Controls& form)
{
    typeSevenReadings(form);
    typeChosenValues(form);
    // Written last, so an output field holds this text whatever was typed before.
    for (int n = 1; n <= outputFieldCount; ++n)
        form.setText(edOutput(n), "1,2345");
}

}  // namespace bench
