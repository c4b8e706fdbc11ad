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

#include "calc/lab_work/lab_work.h"
#include "calc/lab_work/user_window.h"
#include "calc/number_format.h"
#include "rasthet_EDS_s_r/form/form_controls.h"
#include "rasthet_EDS_s_r/form/form_readings.h"
#include "rasthet_EDS_s_r/widgets/once_a_turn.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QPushButton;
class QTextEdit;
class QScrollArea;
class QResizeEvent;

namespace gui {

class PlotWidget;

// The calculation window.  It owns every control under its own name (also
// its objectName), lets the handlers of the calculation reach them through
// calc::Controls, and binds the change events of the input fields and the
// clicks of the buttons to those handlers.  An error that escapes a handler
// ends only that handler and is shown in an error box.  It is the user's
// window of its lab work (calc::LabWork), which it tells of every change.
class TForm1 final : public QWidget, public calc::UserWindow {
    Q_OBJECT
public:
    // Where the regional settings come from; read at start and on every
    // locale change.
    using RegionalSettings = std::function<QLocale()>;

    explicit TForm1(RegionalSettings regionalSettings = &QLocale::system, QWidget* parent = nullptr);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The controls as the handlers see them.
    [[nodiscard]] calc::Controls& controls() { return controls_; }
    [[nodiscard]] const calc::Controls& controls() const override { return controls_; }
    [[nodiscard]] bool isEnabled(calc::ControlId control) const override;
    [[nodiscard]] calc::NumberFormat format() const override { return format_; }
    [[nodiscard]] char decimalSeparator() const { return format_.decimalSeparator; }
    bool type(calc::ControlId field, const std::string& text) override;
    bool press(calc::ControlId button) override;

    [[nodiscard]] calc::LabWork& labWork() { return lab_; }
    // The readings, for the analysis window and the report.
    [[nodiscard]] ReadingsSource& readings() { return readings_; }
    // The plot in the free area, whose menu holds the commands both windows
    // share.
    [[nodiscard]] PlotWidget& plot() { return *plot_; }
    // Whether the controls are built: the program's start builds them a
    // moment after the window is shown.
    [[nodiscard]] bool built() const { return plot_ != nullptr; }
    // The readings as they stand draw a line.
    [[nodiscard]] bool fitted() const { return fitted_; }

    // Fits the window to a screen whose free area is `available`: where the
    // designed window with its frame is larger, the window takes what fits
    // and its controls scroll inside it.
    void fitScreen(const QRect& available, const QMargins& frame);

signals:
    // The count or a reading changed; once a turn of the event loop.
    void readingsChanged();
    // A button's handler ran, which may have moved the window to another
    // stage.
    void stageChanged();
    // The controls are built.
    void builtNow();
    // "анализ", or a click on the plot.
    void analysisAsked();
    // A file was dropped on the window.
    void filesDropped(const QMimeData* data);
    // The window is about to close.
    void closing();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QScrollArea* scroll_ = nullptr;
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
    calc::LabWork lab_{*this};
    FormReadings readings_{lab_, widgets_};
    QTextEdit* Memo1 = nullptr;
    PlotWidget* plot_ = nullptr;
    QPushButton* analysisButton_ = nullptr;
    OnceATurn updating_{this, [this] { updateFromReadings(); }};
    bool countChanged_ = false;
    // The user typed the change that comes next (Qt says so before it).
    bool typedNow_ = false;
    bool fitted_ = false;
};

}  // namespace gui
