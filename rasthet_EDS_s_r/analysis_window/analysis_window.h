// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>
#include <set>
#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/report/report_header.h"
#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"
#include "rasthet_EDS_s_r/analysis_window/readings_source.h"
#include "rasthet_EDS_s_r/once_a_turn.h"
#include "rasthet_EDS_s_r/readings_file/save_asking.h"

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QPushButton;
class QTableWidget;

namespace gui {

class MeterFields;
class PlotWidget;
class ReadingsView;
class ReportHeaderFields;

// "Анализ измерений": the least-squares fit of the main window's readings
// with its uncertainties and their Monte Carlo check, the readings with a
// box each to leave one out, the pairs with their close values, the meters'
// classes, and the results for a report.  It follows the readings live.
class AnalysisWindow final : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(ReadingsSource& readings, QWidget* parent);

    // Shows it beside the main window, or where it was last time.
    void showBeside(const QWidget* main);
    // Computes everything again from the readings and the meters; the Monte
    // Carlo follows on its own thread.
    void refresh();
    // Fills the chosen cells of the main window with the close values,
    // asking first when that overwrites what the user typed.
    void fillCloseValues();
    // The header, the readings, the meters and the results on the clipboard
    // as tab-separated tables and as HTML.
    void copyResults();
    // An A4 report, written whole or not at all; a read-only file or one
    // with other hard links only once the user says so.  It waits for the
    // Monte Carlo where that is still running.
    SaveResult savePdf(const QString& path);

    // The meters as typed, and the readings left out of the fit, as a
    // readings file keeps them.
    [[nodiscard]] calc::analysis::MeterEntries meterEntries() const;
    void setMeterEntries(const calc::analysis::MeterEntries& entries);
    [[nodiscard]] const std::set<int>& excludedRows() const { return excluded_; }
    // Leaves these readings out, whatever the count was before.
    void setExcluded(const std::set<int>& rows);
    [[nodiscard]] calc::report::ReportHeader reportHeader() const;
    // Why the last session is not being kept, in the status line; empty
    // while it is.
    void showLastSessionFailure(const QString& reason);

    // The Monte Carlo's limits, for tests that need it quick.
    void setMonteCarloLimits(MonteCarloRunner::Limits limits);
    [[nodiscard]] bool monteCarloRunning() const { return monteCarlo_.running(); }

signals:
    // The user asked to save or open the readings, or to open the last
    // session's; the main window does it.
    void saveReadingsAsked();
    void openReadingsAsked();
    void openLastAsked();
    void chooseLastAsked();
    // A meter field changed.
    void metersChanged();
    // A field of the report header changed.
    void headerChanged();
    // A file was dropped on the window.
    void filesDropped(const QMimeData* data);

protected:
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void recompute();
    void showTables();
    void showResults();
    void monteCarloDone(const std::optional<calc::analysis::LineMonteCarlo>& result);
    void setIncluded(int row, bool included);
    void askForPdfFile();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ReadingsSource& readings_;
    calc::analysis::Analysis analysis_;
    // The Monte Carlo of analysis_, once it has run.
    std::optional<calc::analysis::LineMonteCarlo> monteCarloResult_;
    bool monteCarloDone_ = false;
    // The readings the user left out; all in again with a new count.
    std::set<int> excluded_;
    std::string count_;

    PlotWidget* plot_ = nullptr;
    MeterFields* meters_ = nullptr;
    ReportHeaderFields* header_ = nullptr;
    QLabel* stale_ = nullptr;
    QLabel* monteCarloState_ = nullptr;
    QLabel* sessionState_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    ReadingsView* readingsView_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* pdf_ = nullptr;
    bool placed_ = false;
    MonteCarloRunner monteCarlo_{this, [this](const auto& result) { monteCarloDone(result); }};
    // Once a turn of the event loop after any number of changes; the tables
    // once more in the turn after.
    OnceATurn refreshing_{this, [this] { recompute(); }};
    OnceATurn showingTables_{this, [this] { showTables(); }};
};

}  // namespace gui
