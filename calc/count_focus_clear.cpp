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
        setRowsEnabled(form, n, true);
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

    setRowsEnabled(form, maxRows, false);
    setChosenCellsEnabled(form, false);

    form.setVisible(lbOutPut, false);
    form.setVisible(lbOutPut2, false);
    form.setEnabled(bbRun2, false);
    form.setEnabled(bbRun, true);
}

}  // namespace calc
