// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"
#include "rasthet_EDS_s_r/widgets/lab_actions.h"
#include "rasthet_EDS_s_r/widgets/once_a_turn.h"
#include "rasthet_EDS_s_r/widgets/readings_source.h"
#include "rasthet_EDS_s_r/widgets/save_asking.h"

class QDragEnterEvent;
class QGridLayout;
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
// classes, and the results for a report.  It follows the lab work live: its
// fields show and change the lab work's meters, header and readings left
// out.
class AnalysisWindow final : public QWidget {
    Q_OBJECT
public:
    // `actions` are the commands both windows share, shown here as buttons;
    // `limits` how far its Monte Carlo may go.
    AnalysisWindow(ReadingsSource& readings, const LabActions& actions, QWidget* parent,
                   MonteCarloLimits limits = MonteCarloLimits{});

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
    // The same, with a dialog for the file and a box that says what failed.
    void askForPdfFile();
    // An Excel workbook of the work, its results and its pairs, numbers as
    // numbers; the same way.
    SaveResult saveWorkbook(const QString& path);
    void askForWorkbookFile();

    // Why the last session is not being kept, in the status line; empty
    // while it is.
    void showLastSessionFailure(const QString& reason);
    [[nodiscard]] bool monteCarloRunning() const { return monteCarlo_.running(); }

signals:
    // A file was dropped on the window.
    void filesDropped(const QMimeData* data);

protected:
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct SavedFile;
    void finishMonteCarlo();
    void askAndSave(const SavedFile& file);
    void buildSide(QGridLayout* grid);
    void buildButtons(QGridLayout* grid);
    void buildStates(QGridLayout* grid);
    void buildTables(QGridLayout* grid);
    void bindKeys();
    void showLabWork();
    void recompute();
    void showTables();
    void showResults();
    void monteCarloDone(const std::optional<calc::analysis::LineMonteCarlo>& result);
    [[nodiscard]] calc::LabWork& lab() { return readings_.lab(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    ReadingsSource& readings_;
    const LabActions& actions_;
    calc::analysis::Analysis analysis_;
    // The Monte Carlo of analysis_, once it has run.
    std::optional<calc::analysis::LineMonteCarlo> monteCarloResult_;
    bool monteCarloDone_ = false;

    PlotWidget* plot_ = nullptr;
    MeterFields* meters_ = nullptr;
    ReportHeaderFields* header_ = nullptr;
    QLabel* stale_ = nullptr;
    QLabel* monteCarloState_ = nullptr;
    QLabel* sessionState_ = nullptr;
    QTableWidget* results_ = nullptr;
    unsigned openedSeen_ = 0;
    QPushButton* recompute_ = nullptr;
    QLabel* resultNotes_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    ReadingsView* readingsView_ = nullptr;
    QPushButton* fill_ = nullptr;
    bool placed_ = false;
    // While the fields show what the lab work holds, their changes are not
    // its news.
    bool showingLabWork_ = false;
    MonteCarloRunner monteCarlo_;
    // Once a turn of the event loop after any number of changes; the tables
    // once more in the turn after.
    OnceATurn refreshing_{this, [this] { recompute(); }};
    OnceATurn showingTables_{this, [this] { showTables(); }};
};

}  // namespace gui
