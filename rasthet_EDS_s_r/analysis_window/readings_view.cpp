// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/readings_view.h"
#include "calc/report/minus_signs.h"
#include "rasthet_EDS_s_r/widgets/language.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "rasthet_EDS_s_r/analysis_window/display_table.h"
#include "rasthet_EDS_s_r/widgets/plain_frame.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

// Fills a read-only table from a list of readings and reports the user's check box changes as a
// signal. showRows keeps each row's reading number in rows_, and the itemChanged handler looks it
// up there to name the reading in inclusionToggled. The table's own writes raise itemChanged as
// well, so filling_ mutes the handler while showRows works. Space changes the item's check state
// just as a click does, so both end in that one handler.
ReadingsView::ReadingsView(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(static_cast<int>(calc::report::readingColumns().size()));
    translated(this, [this] {
        setHorizontalHeaderLabels(qsList(calc::report::readingColumns()));
        resizeColumnsToContents();
    });
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next widget instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    resizeColumnsToContents();
    usePlainFrame(this);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 0 || item->row() >= static_cast<int>(rows_.size()))
            return;
        emit inclusionToggled(rows_[static_cast<std::size_t>(item->row())], item->checkState() == Qt::Checked);
    });
}

void ReadingsView::showRows(const std::vector<calc::report::ReadingRow>& rows)
{
    filling_ = true;
    rows_.clear();
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : rows) {
        rows_.push_back(row.row);
        cells.push_back(row.cells);
        // The residual and t are the program's numbers; U and I as typed.
        for (std::size_t c = 3; c < cells.back().size(); ++c)
            cells.back()[c] = calc::report::withMinusSigns(cells.back()[c]);
    }
    fillTable(this, cells);
    // Each setter tells the view of a change: only what differs is set.
    const auto set = [](QTableWidgetItem* cell, int role, const QVariant& value) {
        // A role never set reads back as an invalid QVariant, so an ordinary row gets no colour
        // written, while a row that was red gets the invalid value, which restores the default
        // colour.
        if (cell->data(role) != value)
            cell->setData(role, value);
    };
    // Indexing relies on fillTable leaving one table row for each reading and an item in every
    // cell.
    for (int r = 0; r < rowCount(); ++r) {
        const calc::report::ReadingRow& reading = rows[static_cast<std::size_t>(r)];
        const QString note = qs(reading.note);
        // Suspect is tested first: a reading that is both suspect and unreadable is red, not grey.
        const QVariant colour = reading.suspect     ? QVariant(QBrush(Qt::red))
                                : !reading.readable ? QVariant(palette().brush(QPalette::Disabled, QPalette::Text))
                                                    : QVariant();
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            set(cell, Qt::ToolTipRole, note);
            set(cell, Qt::ForegroundRole, colour);
        }
        QTableWidgetItem* box = item(r, 0);
        // A reading that does not read cannot be taken into the fit.
        const Qt::ItemFlags flags = reading.readable
                                        ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                        : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // setFlags raises itemChanged even for equal flags, hence the comparison.
        if (box->flags() != flags)
            box->setFlags(flags);
        set(box, Qt::CheckStateRole, static_cast<int>(reading.included ? Qt::Checked : Qt::Unchecked));
        using calc::text::Id;
        const std::string state = calc::text::say(!reading.readable  ? Id::readingUnreadable
                                                  : reading.included ? Id::readingInFit
                                                                     : Id::readingLeftOut);
        set(box, Qt::AccessibleTextRole,
            qs(calc::text::message(Id::readingDescription,
                                   {std::to_string(reading.row), state,
                                    reading.suspect ? calc::text::say(Id::readingSuspectSuffix) : std::string()})));
        set(box, Qt::AccessibleDescriptionRole, note);
    }
    filling_ = false;
}

void ReadingsView::keyPressEvent(QKeyEvent* event)
{
    // currentRow() is -1 with no current cell. The flag has to be tested here because
    // setCheckState ignores it: without the test Space would toggle an unreadable reading.
    if (event->key() == Qt::Key_Space && currentRow() >= 0 && currentRow() < rowCount() &&
        (item(currentRow(), 0)->flags() & Qt::ItemIsUserCheckable) != 0) {
        QTableWidgetItem* box = item(currentRow(), 0);
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace gui
