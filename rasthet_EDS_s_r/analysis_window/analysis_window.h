// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/analysis/meters.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class PlotWidget;
class TForm1;

// "Анализ измерений": the least-squares fit of the main window's readings
// with its uncertainties, the pairs with their close values, the meters'
// classes, and the results for a report.  It follows the main window live.
class AnalysisWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(TForm1& form);

    // Computes everything again from the main window's fields.
    void refresh();
    // Fills the chosen cells of the main window with the close values,
    // asking first when that overwrites what the user typed.
    void fillCloseValues();
    // The results on the clipboard as a tab-separated table and as HTML.
    void copyResults();
    // An A4 report; nothing on success, otherwise why the file could not be
    // written.
    std::optional<QString> savePdf(const QString& path);

    [[nodiscard]] const calc::analysis::Analysis& analysis() const { return analysis_; }

private:
    void createMeters(class QFormLayout* layout);
    [[nodiscard]] calc::analysis::Meters readMeters();
    void showResults();
    void showPairs();
    void showResiduals();
    void askForPdfFile();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TForm1& form_;
    calc::analysis::Analysis analysis_;
    calc::analysis::Meters meters_;
    PlotWidget* plot_ = nullptr;
    QLineEdit* voltmeterClass_ = nullptr;
    QLineEdit* voltmeterRange_ = nullptr;
    QLineEdit* ammeterClass_ = nullptr;
    QLineEdit* ammeterRange_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QTableWidget* residuals_ = nullptr;
    QPushButton* fill_ = nullptr;
};
