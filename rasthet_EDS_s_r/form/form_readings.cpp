// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/form_readings.h"

#include <QPushButton>

namespace gui {

// Readings can be chosen exactly while the `bbRun2` button is enabled.
bool FormReadings::choosing() const
{
    return widgets_.bbRun2->isEnabled();
}

}  // namespace gui
