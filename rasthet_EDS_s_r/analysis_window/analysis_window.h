// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/analysis/meters.h"
#include "rasthet_EDS_s_r/analysis_window/readings_source.h"
#include "rasthet_EDS_s_r/once_a_turn.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace gui {

class PlotWidget;

// "Анализ измерений": the least-squares fit of the main window's readings
// with its uncertainties, the pairs with their close values, the meters'
// classes, and the results for a report.  It follows the readings live.
class AnalysisWindow final : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(ReadingsSource& readings, QWidget* parent);

    // Computes everything again from the readings and the meters.
    void refresh();
    // Fills the chosen cells of the main window with the close values,
    // asking first when that overwrites what the user typed.
    void fillCloseValues();
    // The results on the clipboard as a tab-separated table and as HTML.
    void copyResults();
    // An A4 report; nothing on success, otherwise why the file could not be
    // written.
    std::optional<QString> savePdf(const QString& path);

private:
    void createMeters(QFormLayout* layout);
    void recompute();
    void outlineBadMeters();
    void askForPdfFile();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ReadingsSource& readings_;
    calc::analysis::Analysis analysis_;
    PlotWidget* plot_ = nullptr;
    QLineEdit* voltmeterClass_ = nullptr;
    QLineEdit* voltmeterRange_ = nullptr;
    QLineEdit* ammeterClass_ = nullptr;
    QLineEdit* ammeterRange_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QTableWidget* residuals_ = nullptr;
    QPushButton* fill_ = nullptr;
    // Once a turn of the event loop after any number of changes.
    OnceATurn refreshing_{this, [this] { recompute(); }};
};

}  // namespace gui
