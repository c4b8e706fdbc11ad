// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/report/table.h"

class QTableWidget;
class QWidget;

namespace gui {

// A read-only table under the given columns that shows and never takes the
// focus, so that Ctrl+C reaches its window.
QTableWidget* displayTable(const calc::report::Table& columns, QWidget* parent);

// Shows the rows of `table` in it.
void showRows(QTableWidget* widget, const calc::report::Table& table);

}  // namespace gui
