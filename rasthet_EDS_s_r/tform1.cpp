/*
 * Builds the calculation window from the tables in layout and links it to the calculation. A
 * changed input field goes to calc::dispatchChange(), a clicked button through runHandler() to
 * calc::dispatchClick(). Both pass the form itself as calc::Controls, so the handlers read and
 * write it by ControlId, which field() and control() turn into widgets. Clicks also receive
 * format_, whose decimal separator follows the regional settings. The constructor's order matters:
 * the controls must exist and be named before events are bound and the tab order is set.
 */
#include "tform1.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "error_box.h"
#include "errors.h"
#include "events.h"
#include "form_layout.h"
#include "oem_line_edit.h"
#include "regional_settings.h"
#include "window_font.h"

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

void place(QWidget* widget, const layout::Box& box)
{
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

QColor background()
{
    return {layout::backgroundRgb[0], layout::backgroundRgb[1], layout::backgroundRgb[2]};
}

}  // namespace

TForm1::TForm1(RegionalSettings regionalSettings, QWidget* parent)
    : QWidget(parent), regionalSettings_(std::move(regionalSettings))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(layout::windowCaption));
    setGeometry(layout::clientLeft, layout::clientTop, layout::clientWidth, layout::clientHeight);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, background());
    setPalette(windowPalette);
    setAutoFillBackground(true);

    createControls();
    // Bound only now, so no text set while the controls were being built reaches a change handler.
    bindEvents();
    setTabOrderFromLayout();
    readRegionalSettings();
    edInput(1)->setFocus();
}

void TForm1::createControls()
{
    const WindowFont font;
    setFont(font.at(layout::defaultFontPixels));
    createStaticLabels(font);
    createFields();
    createMessages(font);
    createButtons();
    createMemo();
    // Comes last because it reaches the controls through calc::Controls, whose lookups need the
    // pointers filled in above.
    calc::setFirstStateFlags(*this);
}

void TForm1::createStaticLabels(const WindowFont& font)
{
    for (const layout::StaticLabel& design : layout::allStaticLabels()) {
        auto* label = new QLabel(qs(design.caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(design.number));
        label->setFont(font.at(design.fontPixels));
        // The designed boxes are tight around the captions, and Qt draws
        // Tahoma a few pixels wider.  The labels are transparent,
        // so a roomier box shows nothing and saves measuring 90 captions at
        // start-up.
        layout::Box box = design.box;
        // Integer arithmetic: a box 50 wide becomes 50 + 12 + 4 = 66.
        box.width += box.width / 4 + 4;
        place(label, box);
    }
}

void TForm1::createFields()
{
    for (const layout::FieldColumn& column : layout::fieldColumns) {
        for (int j = 0; j < column.count; ++j) {
            // Numbers run on down the column: a column whose firstNumber is 5 holds fields 5, 6, 7
            // and so on, each rowPitch below the last.
            const calc::ControlId id{column.kind, column.firstNumber + j};
            QLineEdit* edit = nullptr;
            if (id == calc::edOutput(layout::oemFieldNumber)) {
                edit = new OemLineEdit(layout::oemFieldTypedLimit, this);
            } else {
                edit = new QLineEdit(this);
                // By default QLineEdit cuts its text at 32767 characters.
                edit->setMaxLength(INT_MAX);  // no length limit
            }
            // setTabOrderFromLayout() finds the field by this name.
            edit->setObjectName(QString::fromStdString(calc::controlName(id)));
            place(edit, {column.left, column.firstTop + layout::rowPitch * j, column.width,
                         layout::fieldHeight});
            // Fields are numbered from 1 and the arrays from 0, so field 1 goes to index 0; at()
            // throws if the layout names a number beyond the array.
            const auto index = static_cast<std::size_t>(id.number - 1);
            if (column.kind == calc::ControlKind::Input)
                edInput_.at(index) = edit;
            else
                edOutput_.at(index) = edit;
        }
    }
}

void TForm1::createMessages(const WindowFont& font)
{
    QPalette messagePalette = palette();
    messagePalette.setColor(QPalette::Window, palette().color(QPalette::Light));
    for (const layout::Message& design : layout::messages) {
        auto* label = new QLabel(qs(design.caption), this);
        label->setObjectName(qs(design.name));
        label->setFont(font.at(design.fontPixels));
        label->setPalette(messagePalette);
        // A label paints no background by default, so without this the Window colour set above
        // would not show.
        label->setAutoFillBackground(true);
        // The coloured box must hold the whole caption.
        layout::Box box = design.box;
        // Only ever widens: a 100-pixel box with a 120-pixel caption becomes 120. The font must
        // already be set, since the measure depends on it.
        box.width = std::max(box.width, label->fontMetrics().horizontalAdvance(label->text()));
        place(label, box);
        (design.id == calc::lbOutPut ? lbOutPut : lbOutPut2) = label;
    }
}

void TForm1::createButtons()
{
    for (const layout::Button& design : layout::buttons) {
        auto* button = new QPushButton(qs(design.caption), this);
        button->setObjectName(qs(design.name));
        place(button, design.box);
        // A button that is neither bbRun nor bbRun2 is stored as Button1, so a new entry in the
        // table needs its own branch here.
        if (design.id == calc::bbRun)
            bbRun = button;
        else if (design.id == calc::bbRun2)
            bbRun2 = button;
        else
            Button1 = button;
    }
}

void TForm1::createMemo()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QStringList lines;
    for (const std::string& line : layout::memoLines)
        lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in every other control
    QPalette memoPalette = Memo1->palette();
    // A text edit fills its text area with the Base colour, not Window.
    memoPalette.setColor(QPalette::Base, background());
    Memo1->setPalette(memoPalette);
    place(Memo1, layout::memoBox);
}

void TForm1::bindEvents()
{
    for (int n = 1; n <= calc::inputFieldCount; ++n) {
        const calc::ControlId id = calc::edInput(n);
        // textChanged, unlike textEdited, also fires when the program sets the text, so a handler
        // that writes a different value to an input field starts that field's change handler too.
        connect(edInput(n), &QLineEdit::textChanged, this, [this, id] { calc::dispatchChange(*this, id); });
    }
    for (const calc::ControlId id : {calc::bbRun, calc::bbRun2, calc::Button1}) {
        connect(static_cast<QPushButton*>(control(id)), &QPushButton::clicked, this,
                [this, id] { runHandler(id); });
    }
}

void TForm1::setTabOrderFromLayout()
{
    // Links neighbours in pairs: names A, B, C give A to B, then B to C. The first has no
    // predecessor and is only remembered.
    QWidget* previous = nullptr;
    for (const std::string& name : layout::tabOrder()) {
        // A name in the layout without a matching direct child stops construction with an
        // exception.
        auto* next = findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
        if (next == nullptr)
            throw std::logic_error("no control named " + name);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void TForm1::readRegionalSettings()
{
    // Only format_ changes here; texts already in the fields are not rewritten.
    format_.decimalSeparator = decimalSeparatorOf(regionalSettings_());
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readRegionalSettings();
    QWidget::changeEvent(event);
}

void TForm1::runHandler(calc::ControlId button)
{
    // No exception may cross the event loop: the handler ends, the box shows
    // why, and the window goes on as the handler left it.
    QString message;
    try {
        calc::dispatchClick(*this, format_, button);
        return;
    } catch (const calc::Exception& error) {
        message = QString::fromStdString(calc::errorBoxText(error.message()));
    } catch (const std::exception& error) {
        message = QString::fromStdString(calc::errorBoxText(error.what()));
    }
    // Reached only after an exception, since a handler that succeeds has already returned.
    showErrorBox(this, message);
}

QLineEdit* TForm1::field(calc::ControlId id) const
{
    // Messages and buttons have no text to read or write here, so their ids throw; a field number
    // out of range throws from at().
    switch (id.kind) {
    case calc::ControlKind::Input: return edInput(id.number);
    case calc::ControlKind::Output: return edOutput(id.number);
    default: throw std::logic_error(calc::controlName(id) + " is not a field");
    }
}

QWidget* TForm1::control(calc::ControlId id) const
{
    if (calc::isField(id))
        return field(id);
    if (id == calc::lbOutPut)
        return lbOutPut;
    if (id == calc::lbOutPut2)
        return lbOutPut2;
    if (id == calc::bbRun)
        return bbRun;
    if (id == calc::bbRun2)
        return bbRun2;
    if (id == calc::Button1)
        return Button1;
    throw std::logic_error("no such control");
}

std::string TForm1::text(calc::ControlId id) const
{
    return field(id)->text().toStdString();
}

void TForm1::setText(calc::ControlId id, const std::string& text)
{
    // Texts cross calc::Controls as UTF-8 std::string and are converted here and in text().
    const QString value = QString::fromStdString(text);
    QLineEdit* edit = field(id);
    if (edit->text() == value)
        return;  // an unchanged text fires no change event
    // QLineEdit::setText is not virtual, so the OEM field has to be recognised for its own
    // setProgramText() to be called.
    if (auto* oem = qobject_cast<OemLineEdit*>(edit))
        oem->setProgramText(value);
    else
        edit->setText(value);
}

void TForm1::setEnabled(calc::ControlId id, bool enabled)
{
    control(id)->setEnabled(enabled);
}

void TForm1::setVisible(calc::ControlId id, bool visible)
{
    if (id.kind != calc::ControlKind::Message)
        throw std::logic_error(calc::controlName(id) + " is not a message");
    control(id)->setVisible(visible);
}

void TForm1::setFocus(calc::ControlId id)
{
    // With this reason QLineEdit does not select its whole text, as it would when reached by Tab.
    field(id)->setFocus(Qt::OtherFocusReason);
}
