// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "calc/report/report_html.h"

namespace gui {

// A number, an interval, a result or the mark of none: what is read digit
// by digit, and lined up on the right in a table.
inline bool alignsAsNumber(const QString& text)
{
    return calc::report::alignsAsNumber(text.toStdString());
}

}  // namespace gui
