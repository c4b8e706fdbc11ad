// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

#include "calc/lab_view/lab_view.h"

#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/widgets/lab_actions.h"

namespace gui {

class AnalysisWindow;
class ReadingsFileActions;

// The program's windows over one lab work: the designed window, the
// analysis window once it is asked for, the readings files and the last
// session, and the commands both windows share.  The rooms meet only here.
class LabWindows final : public QObject {
    Q_OBJECT
public:
    // Over a window already built, or one whose build is queued (the rest
    // follows it).  `limits` are how far the analysis window's Monte Carlo
    // may go.
    explicit LabWindows(std::unique_ptr<TForm1> form, MonteCarloLimits limits = MonteCarloLimits{});
    // The last session is kept first, while the window it is made of lives.
    ~LabWindows() override;
    LabWindows(const LabWindows&) = delete;
    LabWindows& operator=(const LabWindows&) = delete;

    [[nodiscard]] TForm1& form() { return *form_; }
    // The analysis window, built when `build` says so; nothing where it is
    // not built yet.
    AnalysisWindow* analysisWindow(bool build);
    // Opens the analysis window, built the first time, or raises it.
    void openAnalysisWindow();
    // Saving and opening the readings, and the last session kept; once the
    // window is built.
    [[nodiscard]] ReadingsFileActions& readingsFile() { return *files_; }
    [[nodiscard]] const LabActions& actions() const { return actions_; }

private:
    void attach();
    void makeActions();
    void bindActions();
    void recompute();
    // The shared commands enabled as the lab work's view says.
    void showCommands(const calc::view::Commands& commands);
    // The window a command was given in, for its dialogs.
    [[nodiscard]] QWidget* askingWindow();

    std::unique_ptr<TForm1> form_;
    MonteCarloLimits limits_;
    LabActions actions_;
    ReadingsFileActions* files_ = nullptr;
    AnalysisWindow* analysis_ = nullptr;
};

}  // namespace gui
