// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"

// The event handlers of the window.  Each reads what it needs from the field
// texts and writes its results back; nothing is kept between events.  Errors
// (calc::Exception) end the handler where they arise and leave what it wrote.
namespace calc {

// "Пуск": the EMF and the internal resistance of every pair of measurements.
void bbRunClick(Controls& form, const NumberFormat& format);

// "Далее": averages of the chosen values, short-circuit current, efficiencies.
void bbRun2Click(Controls& form, const NumberFormat& format);

// "очистить": every field emptied, the window back to its first stage.
void Button1Click(Controls& form);

// The count changed: the focus goes to it and the rows it names are enabled.
void edInput1Change(Controls& form);

// A reading changed (n = 2..15): the focus goes to that field.
void edInputChange(Controls& form, int n);

}  // namespace calc
