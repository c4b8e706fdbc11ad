// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/controls.h"

namespace calc {

// Where the keyboard focus goes when a button's handler, or the error box
// after it, leaves it on a control that the handler disabled: to the cell the
// user fills in next.  That is the first chosen EMF cell while "Далее" can be
// pressed (Choosing), the count while "Пуск" can (Entry), and the average EMF
// otherwise (Done, or after an error in Next).
constexpr ControlId focusAfterDisabling(bool nextEnabled, bool runEnabled)
{
    if (nextEnabled)
        return chosenEmfCell(1);
    if (runEnabled)
        return countField();
    return averageEmfField();
}

}  // namespace calc
