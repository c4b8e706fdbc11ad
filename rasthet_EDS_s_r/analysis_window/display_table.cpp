// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/display_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include "rasthet_EDS_s_r/qt_text.h"

namespace gui {

QTableWidget* displayTable(const calc::report::Table& columns, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(columns.columns.size()), parent);
    table->setHorizontalHeaderLabels(qsList(columns.columns));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void showRows(QTableWidget* widget, const calc::report::Table& table)
{
    widget->setRowCount(static_cast<int>(table.rows.size()));
    for (int row = 0; row < widget->rowCount(); ++row) {
        const std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            widget->setItem(row, column, new QTableWidgetItem(qs(cells[static_cast<std::size_t>(column)])));
    }
}

}  // namespace gui
