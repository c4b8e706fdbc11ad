// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/display_table.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>
#include <vector>

#include "rasthet_EDS_s_r/widgets/numeric_text.h"
#include "rasthet_EDS_s_r/widgets/plain_frame.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

QTableWidget* displayTable(const calc::report::Table& columns, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(columns.columns.size()), parent);
    table->setHorizontalHeaderLabels(qsList(columns.columns));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setStretchLastSection(false);
    // Rows of one height, never measured.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->resizeColumnsToContents();
    usePlainFrame(table);
    return table;
}

void showRows(QTableWidget* widget, const calc::report::Table& table)
{
    // The headings too: the language may have changed.
    const QStringList headings = qsList(table.columns);
    bool renamed = false;
    for (int column = 0; column < widget->columnCount() && column < headings.size(); ++column) {
        const QTableWidgetItem* heading = widget->horizontalHeaderItem(column);
        renamed = renamed || heading == nullptr || heading->text() != headings.at(column);
    }
    if (renamed)
        widget->setHorizontalHeaderLabels(headings);
    fillTable(widget, table.rows);
    if (renamed)
        widget->resizeColumnsToContents();
}

namespace {

// The width a cell needs, kept with it: a column's width is then the
// widest of its cells' without laying out those that did not change.
constexpr int neededWidthRole = Qt::UserRole + 1;

int neededWidth(QTableWidget* widget, QTableWidgetItem* item)
{
    QStyleOptionViewItem option;
    option.initFrom(widget->viewport());
    option.font = widget->font();
    option.displayAlignment = static_cast<Qt::Alignment>(item->textAlignment());
    option.features = QStyleOptionViewItem::HasDisplay;
    // The grid's line beside it, as the table counts it.
    return widget->itemDelegate()->sizeHint(option, widget->indexFromItem(item)).width() + (widget->showGrid() ? 1 : 0);
}

// Each column whose cells changed as wide as its widest cell and its
// heading, as resizeColumnsToContents would make it.
void fitChangedColumns(QTableWidget* widget, const std::vector<bool>& changed)
{
    for (int column = 0; column < widget->columnCount(); ++column) {
        if (!changed[static_cast<std::size_t>(column)])
            continue;
        int width = widget->horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < widget->rowCount(); ++row)
            if (const QTableWidgetItem* item = widget->item(row, column))
                width = std::max(width, item->data(neededWidthRole).toInt());
        if (widget->columnWidth(column) != width)
            widget->setColumnWidth(column, width);
    }
}

}  // namespace

void fillTable(QTableWidget* widget, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<bool> changed(static_cast<std::size_t>(widget->columnCount()),
                              widget->rowCount() != static_cast<int>(rows.size()));
    widget->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < widget->rowCount(); ++row) {
        const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < widget->columnCount(); ++column) {
            const QString text =
                column < static_cast<int>(cells.size()) ? qs(cells[static_cast<std::size_t>(column)]) : QString();
            QTableWidgetItem* item = widget->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                widget->setItem(row, column, item);
            }
            if (item->text() == text)
                continue;
            changed[static_cast<std::size_t>(column)] = true;
            item->setText(text);
            const Qt::Alignment alignment =
                Qt::AlignVCenter | (column > 0 && alignsAsNumber(text) ? Qt::AlignRight : Qt::AlignLeft);
            if (item->textAlignment() != static_cast<int>(alignment))
                item->setTextAlignment(alignment);
            // Laid out once here, for its width; never again until it changes.
            item->setData(neededWidthRole, neededWidth(widget, item));
        }
    }
    fitChangedColumns(widget, changed);
}

}  // namespace gui
