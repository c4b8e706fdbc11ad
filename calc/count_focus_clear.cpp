// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "calc/handlers.h"

namespace calc {

void edInput1Change(Controls& form)
{
    form.setFocus(countField());
    // Only the one-digit texts "2".."7" enable rows, and nothing is disabled
    // here: rows of a larger earlier count stay enabled.
    const std::string count = form.text(countField());
    for (int n = 2; n <= maxRows; ++n) {
        if (count != std::to_string(n))
            continue;
        for (int k = 1; k <= n; ++k) {
            form.setEnabled(voltageField(k), true);
            form.setEnabled(currentField(k), true);
        }
    }
}

void edInputChange(Controls& form, int n)
{
    form.setFocus(edInput(n));
}

void Button1Click(Controls& form)
{
    // Emptying an input field that held text runs its change handler, as if
    // the user had erased it.
    for (int n = 1; n <= inputFieldCount; ++n)
        form.setText(edInput(n), "");
    for (int n = 1; n <= outputFieldCount; ++n)
        form.setText(edOutput(n), "");

    for (int k = 1; k <= maxRows; ++k) {
        form.setEnabled(voltageField(k), false);
        form.setEnabled(currentField(k), false);
    }
    for (int p = 1; p <= maxPairs; ++p)
        form.setEnabled(chosenEmfCell(p), false);
    for (int p = 1; p <= maxPairs; ++p)
        form.setEnabled(chosenResistanceCell(p), false);

    form.setVisible(lbOutPut, false);
    form.setVisible(lbOutPut2, false);
    form.setEnabled(bbRun2, false);
    form.setEnabled(bbRun, true);
}

}  // namespace calc
