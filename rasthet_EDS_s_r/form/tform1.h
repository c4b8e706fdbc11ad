// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QWidget>

#include <functional>
#include <optional>

#include "calc/number_format.h"
#include "rasthet_EDS_s_r/form/form_controls.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

class AnalysisWindow;
class PlotWidget;
class QPushButton;
class QTextEdit;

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

    // When the controls are built: at once, or as soon as the window is
    // shown, so that the window is mapped without waiting for them.  Either
    // way they are there before the window is first painted.
    enum class Build { Now, AfterShowing };

    explicit TForm1(RegionalSettings regionalSettings = &QLocale::system, QWidget* parent = nullptr,
                    Build build = Build::Now);

    // The controls as the handlers see them.
    [[nodiscard]] calc::Controls& controls() { return controls_; }
    [[nodiscard]] char decimalSeparator() const { return format_.decimalSeparator; }
    // "Далее" can be pressed: the user is choosing the close values.
    [[nodiscard]] bool choosing() const;

    // Opens the analysis window, built the first time, or raises it.
    void openAnalysisWindow();

signals:
    // The count or a reading changed.
    void readingsChanged();
    // A button's handler ran, which may have moved the window to another
    // stage.
    void stageChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void createControls();
    void createStaticLabels();
    void createFields();
    QWidget* createMessage(calc::ControlId message);
    void createButtons();
    void createMemo();
    void createAnalysisControls();
    void nameFieldsForScreenReaders();
    void updatePlot();
    void bindEvents();
    void setTabOrderFromLayout();
    void readRegionalSettings();
    // Runs a click handler; an error it raises is shown in the error box.
    void runHandler(calc::ControlId button);

    Build build_;
    bool built_ = false;
    RegionalSettings regionalSettings_;
    calc::NumberFormat format_;
    FormWidgets widgets_;
    std::optional<WindowFont> font_;  // once the controls are built
    FormControls controls_{this, widgets_, [this](calc::ControlId message) { return createMessage(message); }};
    QTextEdit* Memo1 = nullptr;
    PlotWidget* plot_ = nullptr;
    QPushButton* bbAnalysis = nullptr;
    AnalysisWindow* analysisWindow_ = nullptr;  // built on first opening
};
