// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>

#include <vector>

#include "calc/report/reading_rows.h"

namespace gui {

// The readings of the analysis, each with a check box "в расчёте": unchecking
// it leaves the reading out of the fit.  A suspect reading is red, and its
// tooltip says why; Space toggles the box of the current row.
class ReadingsView final : public QTableWidget {
    Q_OBJECT
public:
    explicit ReadingsView(QWidget* parent);
    void showRows(const std::vector<calc::report::ReadingRow>& rows);

signals:
    // The user checked or unchecked the box of reading `row`.
    void inclusionToggled(int row, bool included);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<int> rows_;  // the reading of each table row
    bool filling_ = false;
};

}  // namespace gui
