// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"

// Which handler each event of the window calls.
namespace calc {

// The text of `field` changed.  Only the input fields have a handler.
void dispatchChange(Controls& form, ControlId field);

// `button` was pressed.
void dispatchClick(Controls& form, const NumberFormat& format, ControlId button);

}  // namespace calc
