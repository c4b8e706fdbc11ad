// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>

#include "calc/lab_view/lab_view.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/analysis_window/meter_fields.h"
#include "rasthet_EDS_s_r/analysis_window/report_header_fields.h"
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"
#include "rasthet_EDS_s_r/widgets/plot_widget.h"

namespace gui {

// The actions come first because attach hands them to the window and the plot. With a window not
// yet built, attach waits for builtNow, and files_ stays null until then.
LabWindows::LabWindows(std::unique_ptr<TForm1> form, MonteCarloLimits limits) : form_(std::move(form)), limits_(limits)
{
    makeActions();
    if (form_->built())
        attach();
    else
        connect(form_.get(), &TForm1::builtNow, this, &LabWindows::attach);
}

LabWindows::~LabWindows()
{
    // Null where the program ends before the window was built: attach never ran, and there is no
    // session to write.
    if (files_ != nullptr)
        files_->lastSession().keepNow();
}

void LabWindows::makeActions()
{
    using calc::text::Id;
    const auto make = [this](Id text, const QKeySequence& keys = {}, std::optional<Id> tip = std::nullopt) {
        auto* action = new QAction(this);
        translated(action, [action, text, tip] {
            action->setText(qs(text));
            if (tip)
                action->setStatusTip(qs(*tip));
        });
        action->setShortcut(keys);
        // The keys work only in a window that holds the action, so attach and analysisWindow each
        // add the four actions that have keys to their own window.
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    actions_.saveReadings = make(Id::commandSaveReadings, QKeySequence::Save);
    actions_.openReadings = make(Id::commandOpenReadings, QKeySequence::Open);
    actions_.openLast = make(Id::commandOpenLast, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    actions_.chooseLast = make(Id::commandChooseLast, {}, Id::commandChooseLastTip);
    actions_.copyResults = make(Id::commandCopy);
    actions_.savePdf = make(Id::commandSavePdf);
    actions_.saveWorkbook = make(Id::commandSaveWorkbook, {}, Id::commandSaveWorkbookTip);
    actions_.recompute = make(Id::commandRecompute, QKeySequence(Qt::CTRL | Qt::Key_R), Id::commandRecomputeTip);
}

void LabWindows::showCommands(const calc::view::Commands& commands)
{
    // Only these three depend on the lab work's state; the other actions are never disabled here.
    actions_.copyResults->setEnabled(commands.copy);
    actions_.savePdf->setEnabled(commands.print);
    actions_.saveWorkbook->setEnabled(commands.saveWorkbook);
}

// The lab work's meters and header as the last run left them; the files,
// the last session and the commands once the window is built.
void LabWindows::attach()
{
    calc::LabWork& lab = form_->labWork();
    // Set before ReadingsFileActions starts listening to the lab work, so that restoring the
    // remembered values does not count as a change and start keeping a session.
    lab.setMeters(MeterFields::remembered());
    lab.setHeader(ReportHeaderFields::remembered());
    // Owned by the form, which is also the window its failure box opens over. It has to exist
    // before bindActions, which uses it as the context of its connections.
    files_ = new ReadingsFileActions(form_->readings(), form_.get());
    bindActions();
    for (QAction* action : {actions_.saveReadings, actions_.openReadings, actions_.openLast, actions_.recompute})
        form_->addAction(action);
    // The plot's menu holds every shared command.
    PlotWidget& plot = form_->plot();
    // Qt makes the menu from the widget's own actions, in the order they are added below.
    plot.setContextMenuPolicy(Qt::ActionsContextMenu);
    plot.addActions({actions_.saveReadings, actions_.openReadings, actions_.openLast, actions_.chooseLast,
                     actions_.copyResults, actions_.savePdf, actions_.saveWorkbook, actions_.recompute});
    connect(form_.get(), &TForm1::analysisAsked, this, &LabWindows::openAnalysisWindow);
    connect(form_.get(), &TForm1::filesDropped, files_,
            [this](const QMimeData* data) { files_->openDropped(form_.get(), data); });
    connect(form_.get(), &TForm1::closing, files_, [this] { files_->lastSession().keepNow(); });
    // The analysis window says which commands can be used while it is open;
    // before, the main window's readings do.
    connect(form_.get(), &TForm1::readingsChanged, this, [this] {
        // Once the analysis window exists this does nothing, even if that window is hidden.
        if (analysis_ == nullptr)
            showCommands(calc::view::commands(form_->labWork(), form_->labWork().analysis()));
    });
    // The first state, set here without waiting for a change in the readings.
    showCommands(calc::view::commands(form_->labWork(), form_->labWork().analysis()));
}

void LabWindows::bindActions()
{
    // The window is looked up when the command is triggered, not when it is bound, so each dialog
    // opens over the window in use at that moment.
    connect(actions_.saveReadings, &QAction::triggered, files_, [this] { files_->askToSave(askingWindow()); });
    connect(actions_.openReadings, &QAction::triggered, files_, [this] { files_->askToOpen(askingWindow()); });
    connect(actions_.openLast, &QAction::triggered, files_, [this] { files_->openLast(askingWindow()); });
    connect(actions_.chooseLast, &QAction::triggered, files_, [this] { files_->chooseLast(askingWindow()); });
    // The analysis window does the work of these three commands, so it is built if need be;
    // showBeside is not called for them.
    connect(actions_.copyResults, &QAction::triggered, this, [this] { analysisWindow(true)->copyResults(); });
    connect(actions_.savePdf, &QAction::triggered, this, [this] { analysisWindow(true)->askForPdfFile(); });
    connect(actions_.saveWorkbook, &QAction::triggered, this, [this] { analysisWindow(true)->askForWorkbookFile(); });
    connect(actions_.recompute, &QAction::triggered, this, &LabWindows::recompute);
}

QWidget* LabWindows::askingWindow()
{
    // No active window, or one that is neither of the two, such as a dialog, falls back to the
    // main window.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && (active == form_.get() || active == analysis_))
        return active;
    return form_.get();
}

AnalysisWindow* LabWindows::analysisWindow(bool build)
{
    // Null comes back only when the window is not built and build is false. Once set, analysis_ is
    // never cleared, so later calls give the same window. Building uses files_, so attach must
    // have run before.
    if (analysis_ != nullptr || !build)
        return analysis_;
    analysis_ = new AnalysisWindow(form_->readings(), actions_, form_.get(), limits_);
    for (QAction* action : {actions_.saveReadings, actions_.openReadings, actions_.openLast, actions_.recompute})
        analysis_->addAction(action);
    LastSession* session = &files_->lastSession();
    // A failure from before this window existed was signalled without it, so the present state is
    // shown first and the connection brings later changes. An empty text stands for no failure.
    analysis_->showLastSessionFailure(session->failure().value_or(QString()));
    connect(session, &LastSession::failureChanged, analysis_, &AnalysisWindow::showLastSessionFailure);
    connect(analysis_, &AnalysisWindow::filesDropped, files_,
            [this](const QMimeData* data) { files_->openDropped(analysis_, data); });
    return analysis_;
}

// The cycle run again over the corrected readings; the chosen values it had
// to clear are said.
void LabWindows::recompute()
{
    const calc::LabWork::Recomputed done = form_->labWork().recompute();
    if (done.cleared.empty())
        return;
    std::string values;
    // Joins the cleared texts alone, without their cells: "1,5" and "0,2" become "1,5; 0,2".
    for (const auto& [cell, text] : done.cleared)
        values += (values.empty() ? "" : "; ") + text;
    QWidget* window = askingWindow();
    QMessageBox::information(window, window->windowTitle(),
                             qs(calc::text::message(calc::text::Id::recomputedCleared, {values})));
}

void LabWindows::openAnalysisWindow()
{
    analysisWindow(true)->showBeside(form_.get());
}

}  // namespace gui
