// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the data flow through the window.  A keystroke changes a field, whose
// change handler in calc/ works on the window through calc::Controls,
// which FormControls maps onto the widgets.  A click runs its button's
// handler, which reads the number texts of the fields, computes and writes
// number texts back into the fields.  Either way the window marks its
// readings changed, and once a turn of the event loop it analyses them
// anew: the plot, the screen-reader names and, through ReadingsSource, the
// analysis window and the report follow.

#include <QLocale>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "calc/number_format.h"
#include "rasthet_EDS_s_r/form/form_controls.h"
#include "rasthet_EDS_s_r/form/form_readings.h"
#include "rasthet_EDS_s_r/once_a_turn.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QPushButton;
class QTextEdit;

namespace gui {

class AnalysisWindow;
class ReadingsFileActions;
class PlotWidget;

// The calculation window.  It owns every control under its own name (also
// its objectName), lets the handlers of the calculation reach them through
// calc::Controls, and binds the change events of the input fields and the
// clicks of the buttons to those handlers.  An error that escapes a handler
// ends only that handler and is shown in an error box.
class TForm1 final : public QWidget {
    Q_OBJECT
public:
    // Where the regional settings come from; read at start and on every
    // locale change.
    using RegionalSettings = std::function<QLocale()>;

    explicit TForm1(RegionalSettings regionalSettings = &QLocale::system, QWidget* parent = nullptr);
    // The last session is kept first, while the fields it is made of live.
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The controls as the handlers see them.
    [[nodiscard]] calc::Controls& controls() { return controls_; }
    [[nodiscard]] char decimalSeparator() const { return format_.decimalSeparator; }
    // The readings, for the analysis window and the report.
    [[nodiscard]] ReadingsSource& readings() { return readings_; }

    // Opens the analysis window, built the first time, or raises it.
    void openAnalysisWindow();
    // The analysis window, built when `build` says so; nothing where it is
    // not built yet.
    AnalysisWindow* analysisWindow(bool build);
    // Saving and opening the readings, and the last session kept.
    [[nodiscard]] ReadingsFileActions& readingsFile() { return *readingsFile_; }

signals:
    // The count or a reading changed; once a turn of the event loop.
    void readingsChanged();
    // A button's handler ran, which may have moved the window to another
    // stage.
    void stageChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The program's start shows the window before it builds its controls.
    friend std::unique_ptr<TForm1> showFormBeforeBuilding();
    struct Unbuilt {};
    TForm1(Unbuilt, RegionalSettings regionalSettings);

    void buildControls();
    void createStaticLabels();
    void createFields();
    void createMessages();
    void createButtons();
    void createMemo();
    void createAnalysisControls();
    void bindEvents();
    void setTabOrderFromLayout();
    void readRegionalSettings();
    // Runs a click handler; an error it raises is shown in the error box.
    void runHandler(calc::ControlId button);
    // A block of readings pasted into `field`; false for a text that is an
    // ordinary paste.
    bool pasteBlock(calc::ControlId field, const QString& text);
    // What follows a change of the readings or of the stage, done once the
    // current event is over, however many changes it made.
    void scheduleUpdate(bool countChanged);
    void updateFromReadings();
    void nameFieldsForScreenReaders();
    void updatePlot();

    RegionalSettings regionalSettings_;
    calc::NumberFormat format_;
    FormWidgets widgets_;
    std::optional<WindowFont> font_;  // once the controls are built
    FormControls controls_{this, widgets_};
    FormReadings readings_{controls_, format_, widgets_};
    QTextEdit* Memo1 = nullptr;
    PlotWidget* plot_ = nullptr;
    QPushButton* analysisButton_ = nullptr;
    AnalysisWindow* analysisWindow_ = nullptr;     // built on first opening
    ReadingsFileActions* readingsFile_ = nullptr;  // once the controls are built
    OnceATurn updating_{this, [this] { updateFromReadings(); }};
    bool countChanged_ = false;
};

}  // namespace gui
