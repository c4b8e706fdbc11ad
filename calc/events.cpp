// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/events.h"

#include <stdexcept>

#include "calc/handlers.h"

namespace calc {

void dispatchChange(Controls& form, ControlId field)
{
    // The count field is an input too, so it must be tested first, or its rows would never be
    // enabled.
    if (field == countField())
        edInput1Change(form);
    else if (field.kind == ControlKind::Input)
        edInputChange(form, field.number);
}

void dispatchClick(Controls& form, const NumberFormat& format, ControlId button)
{
    // An id that names no control also ends in std::logic_error, thrown by controlName.
    if (button == bbRun)
        bbRunClick(form, format);
    else if (button == bbRun2)
        bbRun2Click(form, format);
    else if (button == Button1)
        Button1Click(form);
    else
        throw std::logic_error(controlName(button) + " is not a button");
}

}  // namespace calc
