#pragma once

#include <QLocale>
#include <QWidget>

#include <array>
#include <functional>

#include "controls.h"
#include "number_format.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class WindowFont;

// The calculation window.  It owns every control under its own name (also
// its objectName), lets the handlers of the calculation reach them through
// calc::Controls, and binds the change events of the input fields and the
// clicks of the buttons to those handlers.  An error that escapes a handler
// ends only that handler and is shown in an error box.
class TForm1 final : public QWidget, public calc::Controls {
    Q_OBJECT
public:
    // Where the regional settings come from; read at start and on every
    // locale change.
    using RegionalSettings = std::function<QLocale()>;

    explicit TForm1(RegionalSettings regionalSettings = &QLocale::system, QWidget* parent = nullptr);

    // calc::Controls
    [[nodiscard]] std::string text(calc::ControlId field) const override;
    void setText(calc::ControlId field, const std::string& text) override;
    void setEnabled(calc::ControlId control, bool enabled) override;
    void setVisible(calc::ControlId message, bool visible) override;
    void setFocus(calc::ControlId inputField) override;
    using QWidget::setEnabled;
    using QWidget::setFocus;
    using QWidget::setVisible;

    [[nodiscard]] QLineEdit* edInput(int n) const { return edInput_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] QLineEdit* edOutput(int n) const { return edOutput_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] char decimalSeparator() const { return format_.decimalSeparator; }

    QLabel* lbOutPut = nullptr;
    QLabel* lbOutPut2 = nullptr;
    QPushButton* bbRun = nullptr;
    QPushButton* bbRun2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createStaticLabels(const WindowFont& font);
    void createFields();
    void createMessages(const WindowFont& font);
    void createButtons();
    void createMemo();
    void bindEvents();
    void setTabOrderFromLayout();
    void readRegionalSettings();
    // Runs a click handler; an error it raises is shown in the error box.
    void runHandler(calc::ControlId button);

    [[nodiscard]] QLineEdit* field(calc::ControlId id) const;
    [[nodiscard]] QWidget* control(calc::ControlId id) const;

    RegionalSettings regionalSettings_;
    calc::NumberFormat format_;
    std::array<QLineEdit*, calc::inputFieldCount> edInput_{};
    std::array<QLineEdit*, calc::outputFieldCount> edOutput_{};
};
