// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/report/table.h"

class QTableWidget;
class QWidget;

namespace gui {

// A read-only table under the given columns that shows and never takes the
// focus, so that Ctrl+C reaches its window.
QTableWidget* displayTable(const calc::report::Table& columns, QWidget* parent);

// Shows the rows of `table` in it.
void showRows(QTableWidget* widget, const calc::report::Table& table);

// Puts these cells in the table, numbers aligned right, reusing its items
// and touching only the cells whose text changed, each laid out once for
// its width; then sizes only the columns where a cell changed to their
// widest cell, from the widths kept: a keystroke that changes the values
// lays out those values once, not every cell of every column again.
void fillTable(QTableWidget* widget, const std::vector<std::vector<std::string>>& rows);

}  // namespace gui
