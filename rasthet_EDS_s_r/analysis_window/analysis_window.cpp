// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "calc/report/minus_signs.h"
#include "calc/report/report_header.h"
#include "calc/report/result_notes_text.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/remembered_folder.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string_view>
#include <variant>

#include "calc/analysis/close_value_fill.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/clipboard_sections.h"
#include "calc/report/fit_summary.h"
#include "calc/report/meters_table.h"
#include "calc/report/pairs_table.h"
#include "calc/report/reading_rows.h"
#include "calc/report/readings_table.h"
#include "calc/report/results_table.h"
#include "calc/report/sections.h"
#include "calc/workbook/lab_workbook.h"
#include "calc/workbook/xlsx_bytes.h"
#include "rasthet_EDS_s_r/analysis_window/display_table.h"
#include "rasthet_EDS_s_r/analysis_window/language_choice.h"
#include "rasthet_EDS_s_r/analysis_window/meter_fields.h"
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"
#include "rasthet_EDS_s_r/analysis_window/readings_view.h"
#include "rasthet_EDS_s_r/analysis_window/report_header_fields.h"
#include "rasthet_EDS_s_r/analysis_window/window_placement.h"
#include "rasthet_EDS_s_r/widgets/action_button.h"
#include "rasthet_EDS_s_r/widgets/enter_presses_button.h"
#include "rasthet_EDS_s_r/widgets/plot_widget.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/widgets/question_box.h"

namespace gui {

namespace {

// A pair's value close to the others of its column.
const std::string closeMark = "✓";

using calc::text::Id;

// showBeside reads the placement under this key and hideEvent writes it, so both must use the same
// one.
const QString placementKey = QStringLiteral("analysisWindow/geometry");
// PDFs and workbooks have a folder key each, so either dialog opens where the last successful save
// of its own kind went.
const QString pdfFolderKey = QStringLiteral("analysisWindow/pdfFolder");
const QString workbookFolderKey = QStringLiteral("analysisWindow/workbookFolder");

}  // namespace

// The order of the steps matters. The build functions make the widgets that bindKeys, showLabWork
// and refresh then use through plain pointers, so refresh comes last. The Monte Carlo callback
// also writes to those widgets, through showResults.
AnalysisWindow::AnalysisWindow(ReadingsSource& readings, const LabActions& actions, QWidget* parent,
                               MonteCarloLimits limits)
    : QWidget(parent, Qt::Window),
      readings_(readings),
      actions_(actions),
      monteCarlo_(
          this, [this](const auto& result) { monteCarloDone(result); }, limits)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    translated(this, [this] { setWindowTitle(qs(Id::analysisTitle)); });
    resize(820, 640);
    auto* grid = new QGridLayout(this);
    plot_ = new PlotWidget(this);
    plot_->setMinimumSize(360, 240);
    plot_->setCursor(Qt::ArrowCursor);
    // The plot spans rows 0 and 1 of the left column; buildSide and buildButtons fill the same two
    // rows of the right one.
    grid->addWidget(plot_, 0, 0, 2, 1);
    buildSide(grid);
    buildButtons(grid);
    buildStates(grid);
    buildTables(grid);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    // Row 6 takes the spare height below the plot: the pairs table spans rows 5 and 6, the
    // readings stand in row 6 alone, and row 5 keeps to the height of the hint.
    grid->setRowStretch(6, 1);
    bindKeys();
    setAcceptDrops(true);
    showLabWork();
    // What the lab work holds beside the fields: shown, and analysed anew.
    lab().listen([this] {
        // The fields follow at once, while the fit is only requested, so that several changes in
        // one turn cost one recompute.
        showLabWork();
        refreshing_.request();
    });
    // The readings change once a turn already: the plot follows in the
    // same turn, before anything else repaints, not a turn later.
    connect(&readings_, &ReadingsSource::changed, this, [this] {
        // A hidden window has nothing to repaint, so its fit can wait for the requested turn.
        if (isVisible())
            refreshing_.runNow();
        else
            refreshing_.request();
    });
    // Every text the tables and lines make, made again in the new language.
    connect(&Language::instance(), &Language::changed, this, [this] {
        // recompute only requests the tables, so showTables is called here as well to change their
        // language in the same turn as the plot and the meter lines.
        recompute();
        showTables();
    });
    // Fills the plot, the tables and the state of the buttons before the window is first shown,
    // and starts the first Monte Carlo where there is none yet.
    refresh();
}

// The meters and the report header: what the user types there is the lab
// work's.
void AnalysisWindow::buildSide(QGridLayout* grid)
{
    auto* side = new QVBoxLayout;
    meters_ = new MeterFields(readings_.format(), this);
    // Never squeezed below what its fields and reasons need.
    meters_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    side->addWidget(meters_);
    header_ = new ReportHeaderFields(this);
    side->addWidget(header_);
    auto* language = new QHBoxLayout;
    auto* languageCaption = new QLabel(QStringLiteral("язык / language"), this);
    auto* choice = new LanguageChoice(this);
    languageCaption->setBuddy(choice);
    language->addWidget(languageCaption);
    language->addWidget(choice, 1);
    side->addLayout(language);
    grid->addLayout(side, 0, 1);
    connect(meters_, &MeterFields::changed, this, [this] {
        // Set while showLabWork fills the fields. Without this return, a signal from a field being
        // filled would write the fields back to the lab work and wipe the note about the file just
        // opened.
        if (showingLabWork_)
            return;
        // The note tells what an opened file lacked; it goes as soon as the user edits the meters.
        meters_->setNote({});
        lab().setMeters(meters_->entries());
    });
    connect(header_, &ReportHeaderFields::changed, this, [this] {
        if (showingLabWork_)
            return;
        header_->setNote({});
        lab().setHeader(header_->header());
    });
}

// Two columns of buttons: the fields above them keep their height.
void AnalysisWindow::buildButtons(QGridLayout* grid)
{
    auto* buttons = new QGridLayout;
    fill_ = new QPushButton(this);
    translated(fill_, [this] { fill_->setText(qs(Id::buttonFillClose)); });
    fill_->setObjectName(QStringLiteral("fillCloseValues"));
    connect(fill_, &QPushButton::clicked, this, &AnalysisWindow::fillCloseValues);
    // These buttons stand for actions shared with the main window, so recompute enables or
    // disables the action and not the button. Only fill_ belongs to this window alone and is
    // enabled directly.
    const struct {
        QAction* action;
        const char* name;
    } shared[] = {{actions_.copyResults, "copyResults"},   {actions_.savePdf, "savePdf"},
                  {actions_.saveReadings, "saveReadings"}, {actions_.openReadings, "openReadings"},
                  {actions_.openLast, "openLastReadings"}, {actions_.chooseLast, "chooseLastReadings"},
                  {actions_.saveWorkbook, "saveWorkbook"}};
    std::vector<QPushButton*> all{fill_};
    for (const auto& button : shared)
        all.push_back(actionButton(button.action, QString::fromLatin1(button.name), this));
    // Places count row by row, two to a row: place 5, openLastReadings, goes to row 2, column 1.
    // The eight buttons fill rows 0 to 3.
    for (std::size_t place = 0; place < all.size(); ++place) {
        buttons->addWidget(all[place], static_cast<int>(place / 2), static_cast<int>(place % 2));
        pressOnEnter(all[place]);
    }
    // An empty row below the last button takes the spare height, so the buttons stay together at
    // the top. It must remain beyond the last row in use: more than ten buttons would reach it.
    buttons->setRowStretch(5, 1);
    grid->addLayout(buttons, 1, 1);
}

void AnalysisWindow::buildStates(QGridLayout* grid)
{
    auto* states = new QVBoxLayout;
    // These labels start hidden and take no room until there is something to say: recompute shows
    // stale_, showLastSessionFailure shows sessionState_.
    const auto warning = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("QLabel { color: #a04000; }"));
        label->hide();
        return label;
    };
    stale_ = warning("stalePairs");
    translated(stale_, [this] { stale_->setText(qs(Id::stalePairs)); });
    // The line and the button that mends what it says.
    auto* staleRow = new QHBoxLayout;
    staleRow->addWidget(stale_, 1);
    recompute_ = actionButton(actions_.recompute, QStringLiteral("recompute"), this);
    // The button appears and disappears together with the line beside it, both by the same flag in
    // recompute.
    recompute_->hide();
    staleRow->addWidget(recompute_, 0, Qt::AlignTop);
    states->addLayout(staleRow);
    monteCarloState_ = new QLabel(this);
    monteCarloState_->setObjectName(QStringLiteral("monteCarloState"));
    monteCarloState_->setStyleSheet(QStringLiteral("QLabel { color: palette(mid); }"));
    states->addWidget(monteCarloState_);
    sessionState_ = warning("lastSessionState");
    states->addWidget(sessionState_);
    grid->addLayout(states, 2, 0, 1, 2);
}

void AnalysisWindow::buildTables(QGridLayout* grid)
{
    const calc::NumberFormat format = readings_.format();
    // An empty analysis is enough to make the table here; showResults puts in the real rows later.
    // The pairs table below is made the same way and filled by showTables.
    results_ = displayTable(calc::report::resultsTable({}, std::nullopt, format), this);
    results_->setObjectName(QStringLiteral("results"));
    translated(results_, [this] { results_->setAccessibleName(qs(Id::nameResults)); });
    // Tall enough for every row it has: each quantity, R² and the count.
    results_->setFixedHeight(results_->horizontalHeader()->sizeHint().height() +
                             static_cast<int>(calc::report::resultRowCount) *
                                 results_->verticalHeader()->defaultSectionSize() +
                             2 * results_->frameWidth() + 2);
    // The fixed height leaves nothing to scroll as long as the table has no more than
    // resultRowCount rows of the default height.
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(results_, 3, 0, 1, 2);
    // Under the table: the correlation of E and r, the terms, and what the
    // data cannot carry.
    resultNotes_ = new QLabel(this);
    resultNotes_->setObjectName(QStringLiteral("resultNotes"));
    resultNotes_->setWordWrap(true);
    resultNotes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(resultNotes_, 4, 0, 1, 2);
    pairs_ = displayTable(calc::report::pairsTable({}, closeMark, format), this);
    pairs_->setObjectName(QStringLiteral("pairs"));
    translated(pairs_, [this] { pairs_->setAccessibleName(qs(Id::namePairs)); });
    grid->addWidget(pairs_, 5, 0, 2, 1);
    auto* hint = new QLabel(this);
    translated(hint, [hint] { hint->setText(qs(Id::digitsHint)); });
    hint->setObjectName(QStringLiteral("digitsHint"));
    hint->setWordWrap(true);
    grid->addWidget(hint, 5, 1);
    readingsView_ = new ReadingsView(this);
    readingsView_->setObjectName(QStringLiteral("readings"));
    translated(readingsView_, [this] { readingsView_->setAccessibleName(qs(Id::nameReadings)); });
    grid->addWidget(readingsView_, 6, 1);
    connect(readingsView_, &ReadingsView::inclusionToggled, this,
            [this](int row, bool included) { lab().setLeftOut(row, !included); });
}

// Needs the meter and header fields, so it must run after buildSide.
void AnalysisWindow::bindKeys()
{
    // Ctrl+C copies the results, unless a field has text selected.
    auto* copyShortcut = new QShortcut(QKeySequence::Copy, this);
    // Works wherever the focus is within this window, but not from the main window.
    copyShortcut->setContext(Qt::WindowShortcut);
    connect(copyShortcut, &QShortcut::activated, this, [this] {
        // Triggers the shared action instead of calling copyResults, so that the key does the same
        // as the button.
        if (actions_.copyResults->isEnabled())
            actions_.copyResults->trigger();
    });
    auto* closeShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    closeShortcut->setContext(Qt::WindowShortcut);
    // Closing hides the window, and hideEvent then stores its placement.
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);
    // Qt sends ShortcutOverride to the widget with the focus, so the filter has to sit on the
    // fields themselves; one on the window would not see it.
    for (QLineEdit* edit : meters_->fields())
        edit->installEventFilter(this);
    // Tab goes from the last meter field on to the header. fields() must not be empty, as back()
    // has no meaning then.
    setTabOrder(meters_->fields().back(), header_);
}

// The lab work's meters and header in their fields.
void AnalysisWindow::showLabWork()
{
    showingLabWork_ = true;
    meters_->setEntries(lab().meters());
    header_->setHeader(lab().header());
    showingLabWork_ = false;
    // What a file just opened lacked, said until the fields are typed in.
    const calc::LabWork::Opened opened = lab().lastOpened();
    // This runs at every change of the lab work, not only when a file is opened. The serial tells
    // a new opening from one already reported; without it, a note the user has typed away would
    // come back at the next change.
    if (opened.serial != openedSeen_) {
        openedSeen_ = opened.serial;
        // A file that lacked nothing sets an empty note, which also clears the one left by an
        // earlier file.
        meters_->setNote(opened.metersKept ? qs(Id::openedWithoutMeters) : QString());
        header_->setNote(opened.headerEmptied ? qs(Id::openedWithoutHeader) : QString());
    }
}

void AnalysisWindow::showBeside(const QWidget* main)
{
    // The stored placement is applied only the first time. After that the window keeps the place
    // the user gave it while it was hidden.
    if (!placed_) {
        restorePlacement(this, main, placementKey);
        placed_ = true;
    }
    // show alone would leave a window that is already open behind the others; the next two calls
    // bring it to the front and give it the focus.
    show();
    raise();
    activateWindow();
}

void AnalysisWindow::showLastSessionFailure(const QString& reason)
{
    // An empty reason clears the line and hides it, so one call serves both a failure and its end.
    sessionState_->setText(reason.isEmpty() ? QString()
                                            : qs(calc::text::message(Id::lastNotKeptLine, {reason.toStdString()})));
    sessionState_->setVisible(!reason.isEmpty());
}

void AnalysisWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted on entering, so drags without file
    // addresses never reach dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AnalysisWindow::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // The mime data belongs to the drag and lasts only as long as this event: a receiver has to
    // read it during the signal and not keep the pointer.
    emit filesDropped(event->mimeData());
}

void AnalysisWindow::hideEvent(QHideEvent* event)
{
    // Stored at each hiding, so it does not matter whether the window was closed by Escape, by its
    // frame or by the program.
    rememberPlacement(this, placementKey);
    QWidget::hideEvent(event);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit takes Ctrl+C for itself even with nothing selected; then
    // the window's shortcut should have it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            !edit->hasSelectedText()) {
            // Ignoring the event tells Qt that the field does not claim the key, and returning
            // true keeps the field from seeing it and claiming it after all. With text selected
            // the event passes on, and the field copies its own selection.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisWindow::refresh()
{
    // The fit comes first, since the tables are made from the analysis_ it stores. Both run before
    // this returns, so callers can rely on analysis_ and on the enabled state of the buttons right
    // away.
    refreshing_.runNow();
    showingTables_.runNow();
}

void AnalysisWindow::recompute()
{
    const calc::NumberFormat format = readings_.format();
    // Kept apart from analysis_ at first, because the check below compares the new inputs with the
    // old ones.
    calc::analysis::Analysis analysis = lab().analysis();
    // The plot on the screen at once, before anything else; the tables, and
    // what the plot says to a screen reader, in the next turn.
    plot_->setPlot(calc::plot::fitPlot(analysis, calc::plot::PlotDetail::Large), format.decimalSeparator);
    // repaint draws before it returns, where update would only queue the drawing.
    if (plot_->isVisible())
        plot_->repaint();
    showingTables_.request();
    // A change that leaves the fit's inputs as they were (a chosen cell, a
    // meter field retyped alike) keeps the Monte Carlo done or running.
    if (!calc::analysis::sameMonteCarloInputs(analysis, analysis_) || (!monteCarloDone_ && !monteCarlo_.running())) {
        // Reached when the inputs changed, or when there is neither a finished run nor one under
        // way, as at the first call. The old result is dropped before the start, so that the
        // tables never show it beside a new fit.
        monteCarloResult_.reset();
        monteCarloDone_ = false;
        monteCarlo_.start(analysis);
    }
    // The local analysis is spent from here on; whatever follows must read analysis_.
    analysis_ = std::move(analysis);
    meters_->showChecks(calc::view::voltmeterLine(analysis_, format), calc::view::ammeterLine(analysis_, format));

    // Decides from the lab work and the new fit which commands make sense now. Three of the
    // results go to shared actions, so the main window follows too.
    const calc::view::Commands commands = calc::view::commands(lab(), analysis_);
    stale_->setVisible(commands.recompute);
    recompute_->setVisible(commands.recompute);
    fill_->setEnabled(commands.fillClose);
    actions_.copyResults->setEnabled(commands.copy);
    actions_.savePdf->setEnabled(commands.print);
    actions_.saveWorkbook->setEnabled(commands.saveWorkbook);
}
// Computes no fit of its own: it shows analysis_ as recompute left it, and so has to run after it.
void AnalysisWindow::showTables()
{
    const calc::NumberFormat format = readings_.format();
    plot_->setAccessibleDescription(qs(calc::report::fitSummary(analysis_, format)));
    showResults();
    showRows(pairs_, calc::report::withMinusSigns(calc::report::pairsTable(analysis_, closeMark, format)));
    readingsView_->showRows(calc::report::readingRows(analysis_, readings_.controls(), format));
}

void AnalysisWindow::showResults()
{
    const calc::NumberFormat format = readings_.format();
    const std::optional<calc::analysis::LineMonteCarlo> done =
        monteCarloDone_ ? monteCarloResult_ : std::optional<calc::analysis::LineMonteCarlo>();
    using calc::report::withMinusSigns;
    showRows(results_, withMinusSigns(calc::report::resultsTable(analysis_, monteCarloResult_, format)));
    std::string notes;
    for (const std::string& line : calc::report::resultNoteLines(analysis_, done, format))
        notes += (notes.empty() ? "" : "\n") + withMinusSigns(line);
    resultNotes_->setText(qs(notes));
    // An empty result can mean two things, and monteCarloDone_ tells them apart: not done means
    // still running, done without a result means the run gave none. Without a fit there is nothing
    // to say, and the line is cleared.
    if (analysis_.status != calc::analysis::Status::Ok)
        monteCarloState_->clear();
    else if (!monteCarloDone_)
        monteCarloState_->setText(qs(Id::monteCarloRunning));
    else if (monteCarloResult_)
        monteCarloState_->setText(qs(
            calc::text::message(Id::monteCarloTrials, {QLocale(QLocale::Russian, QLocale::Russia)
                                                           .toString(static_cast<qulonglong>(monteCarloResult_->trials))
                                                           .toStdString()})));
    else
        monteCarloState_->setText(qs(Id::monteCarloNone));
}

void AnalysisWindow::monteCarloDone(const std::optional<calc::analysis::LineMonteCarlo>& result)
{
    // Reached from the runner's callback and from finishMonteCarlo. Both fields are set before
    // showResults, which reads them. The pairs and readings tables do not depend on the Monte
    // Carlo and are left alone.
    monteCarloResult_ = result;
    monteCarloDone_ = true;
    showResults();
}

void AnalysisWindow::fillCloseValues()
{
    // Brings analysis_ and the state of the button up to date, since a change of the readings may
    // still be waiting for its turn.
    refresh();
    if (!fill_->isEnabled())
        return;
    // The whole list is worked out before the first cell is written, so the loop below does not
    // depend on an analysis that its own writes may replace.
    const auto writes = calc::analysis::closeValueFill(analysis_.pairs, readings_.format());
    if (writes.empty())
        return;
    // Asked only when there is something to write and something to lose; a refusal leaves every
    // cell as it was.
    if (calc::analysis::chosenCellsHoldText(readings_.controls()) &&
        !confirmed(this, windowTitle(), qs(Id::askReplaceChosen), qs(Id::buttonReplace)))
        return;
    for (const auto& [cell, text] : writes)
        readings_.writeChosenCell(cell, text);
}

void AnalysisWindow::copyResults()
{
    // Copies the readings as they are now. Without a fit the function then returns and the
    // clipboard keeps what it held.
    refresh();
    if (analysis_.status != calc::analysis::Status::Ok)
        return;
    // Unlike the two saves, this does not wait for the Monte Carlo: while it is running,
    // monteCarloResult_ is empty and the sections are made without it.
    const std::vector<calc::report::Section> sections = calc::report::clipboardSections(
        lab().header(), readings_.controls(), lab().meters(), analysis_, monteCarloResult_, readings_.format());
    // The clipboard takes ownership in setMimeData, so this is not deleted here. Both forms come
    // from the same sections, and the program pasted into picks the one it can use.
    auto* data = new QMimeData;
    data->setText(qs(calc::report::tabSeparated(sections)));
    data->setHtml(qs(calc::report::html(sections)));
    QGuiApplication::clipboard()->setMimeData(data);
}

// The report shows the Monte Carlo's results: it is run here where it has
// not finished.
void AnalysisWindow::finishMonteCarlo()
{
    // Comes before the check, because a changed input makes it drop the old result and start a new
    // run.
    refresh();
    if (!monteCarloDone_ && analysis_.status == calc::analysis::Status::Ok) {
        // The background run is stopped first, as its work is now done here. This call blocks the
        // window until the trials are over; its result then takes the same way as one from the
        // runner.
        monteCarlo_.cancel();
        monteCarloDone(calc::analysis::lineMonteCarlo(analysis_));
    }
}

SaveResult AnalysisWindow::savePdf(const QString& path)
{
    finishMonteCarlo();
    const auto pdf = pdfReport(ReportContent{readings_, analysis_, monteCarloResult_, lab().header(), lab().meters()});
    // The report is either its bytes or the text of what failed. On failure the function returns
    // before saveAsking, so nothing is written to the path.
    if (const auto* failure = std::get_if<QString>(&pdf))
        return {SaveResult::Outcome::Failed, *failure};
    // A reference into pdf, and the view handed on below points into the same bytes, so pdf must
    // live until saveAsking returns.
    const auto& bytes = std::get<QByteArray>(pdf);
    return saveAsking(this, windowTitle(), path,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

SaveResult AnalysisWindow::saveWorkbook(const QString& path)
{
    finishMonteCarlo();
    const auto bytes = calc::workbook::xlsxBytes(calc::workbook::labWorkbook(
        {readings_.controls(), readings_.format(), analysis_, monteCarloResult_, lab().header(), lab().meters()}));
    // Here the failure is a message still to be put into words, where the PDF report gives
    // finished text.
    if (const auto* failure = std::get_if<calc::text::Message>(&bytes))
        return {SaveResult::Outcome::Failed, qs(*failure)};
    return saveAsking(this, windowTitle(), path, std::get<std::string>(bytes));
}

// A file a save writes: where it is proposed, under which name, and how it
// is written.
struct AnalysisWindow::SavedFile {
    // Held by reference, so the key must outlive the struct; the callers pass the constants at the
    // top.
    const QString& folderKey;
    Id dialogTitle;
    const char* extension;
    Id defaultName;
    QString filter;
    // The member that writes the file: askAndSave calls it on this window with the chosen path.
    SaveResult (AnalysisWindow::*save)(const QString& path);
};

// A dialog for the file, in the folder of the last one, under a name from
// the header; a box that says what failed.
void AnalysisWindow::askAndSave(const SavedFile& file)
{
    const QString folder = rememberedFolder(file.folderKey);
    const QString path = QFileDialog::getSaveFileName(
        this, qs(file.dialogTitle),
        folder + QLatin1Char('/') +
            qs(calc::report::fileNameFor(lab().header(), file.extension, calc::text::say(file.defaultName))),
        file.filter);
    // The user closed the dialog without choosing a file.
    if (path.isEmpty())
        return;
    const SaveResult result = (this->*file.save)(path);
    // There are three ends: saved, and the folder is remembered; failed, and a box says why; or
    // neither, as when the user declines to overwrite, which needs no message. A failed save
    // leaves the remembered folder as it was.
    if (result.saved())
        rememberFolderOf(file.folderKey, path);
    else if (result.outcome == SaveResult::Outcome::Failed)
        QMessageBox::warning(
            this, windowTitle(),
            qs(calc::text::message(Id::cannotWritePath, {path.toStdString(), result.failure.toStdString()})));
}

void AnalysisWindow::askForPdfFile()
{
    // Checks for a fit before the dialog opens, so the user is not asked for a file that could
    // hold no results.
    refresh();
    if (analysis_.status != calc::analysis::Status::Ok)
        return;
    askAndSave({pdfFolderKey, Id::dialogSaveReport, ".pdf", Id::defaultReportName, QStringLiteral("PDF (*.pdf)"),
                &AnalysisWindow::savePdf});
}

void AnalysisWindow::askForWorkbookFile()
{
    // No fit is asked for here; saveWorkbook brings the analysis up to date itself once the path
    // is chosen.
    askAndSave({workbookFolderKey, Id::dialogSaveWorkbook, ".xlsx", Id::defaultWorkbookName,
                QStringLiteral("Excel (*.xlsx)"), &AnalysisWindow::saveWorkbook});
}

}  // namespace gui
