// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/widgets/language.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

#include "calc/analysis/analysis.h"
#include "calc/errors.h"
#include "calc/events.h"
#include "calc/number_text.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/fit_summary.h"
#include "rasthet_EDS_s_r/form/accessible_names.h"
#include "rasthet_EDS_s_r/form/error_box.h"
#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/form/oem_line_edit.h"
#include "rasthet_EDS_s_r/form/regional_settings.h"
#include "rasthet_EDS_s_r/form/screen_fit.h"
#include "rasthet_EDS_s_r/form/static_captions.h"
#include "rasthet_EDS_s_r/widgets/bounded_undo.h"
#include "rasthet_EDS_s_r/widgets/enter_presses_button.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/plot_widget.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/widgets/release_memory.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"
#include "rasthet_EDS_s_r/windows_metrics/windows_line_metrics.h"

namespace gui {

namespace {

void place(QWidget* widget, const layout::Box& box)
{
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

QColor background()
{
    return {layout::backgroundRgb[0], layout::backgroundRgb[1], layout::backgroundRgb[2]};
}

// The font with its letters drawn just closer enough for the caption to fit
// `width`: Qt's Tahoma is a pixel or two wider than the designed boxes.
QFont fittedToWidth(QFont font, const QString& caption, int width)
{
    const int overflow = QFontMetrics(font).horizontalAdvance(caption) - width;
    if (overflow > 0 && !caption.isEmpty())  // the spacing follows every character
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              -static_cast<qreal>(overflow) / static_cast<qreal>(caption.size()));
    return font;
}

// A caption at the top of its label with its baseline where Windows puts
// it, at the font's Windows ascent: a pixel or two lower than Qt would.
void alignAsWindows(QLabel* label)
{
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, lowerToWindowsBaseline(label->font()), 0, 0);
}

}  // namespace

TForm1::TForm1(RegionalSettings regionalSettings, QWidget* parent) : TForm1(Unbuilt{}, std::move(regionalSettings))
{
    setParent(parent);
    buildControls();
}

TForm1::TForm1(Unbuilt, RegionalSettings regionalSettings) : regionalSettings_(std::move(regionalSettings))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(layout::windowCaption));
    setGeometry(layout::clientLeft, layout::clientTop, layout::clientWidth, layout::clientHeight);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, background());
    setPalette(windowPalette);
    setAutoFillBackground(true);
    readRegionalSettings();
}

void TForm1::fitScreen(const QRect& available, const QMargins& frame)
{
    const QSize designed(layout::clientWidth, layout::clientHeight);
    const QSize fitted = fittedClientSize(designed, frame, available, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (fitted != designed && scroll_ == nullptr)
        scroll_ = scrolledContents(this, designed);
    // The client's place, the frame around it on the screen: before the
    // window manager has framed the window, move() would place the client.
    const QPoint corner =
        keptOnScreen(QRect(geometry().topLeft() - QPoint(frame.left(), frame.top()), fitted.grownBy(frame)), available);
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), fitted));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    if (scroll_ != nullptr)
        scroll_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    emit closing();
    QWidget::closeEvent(event);
}

bool TForm1::type(calc::ControlId field, const std::string& text)
{
    QLineEdit* edit = widgets_.field(field);
    if (!edit->isEnabled())
        return false;
    controls_.setText(field, text);
    return true;
}

bool TForm1::isEnabled(calc::ControlId control) const
{
    return widgets_.control(control)->isEnabled();
}

bool TForm1::press(calc::ControlId button)
{
    if (!widgets_.control(button)->isEnabled())
        return false;
    runHandler(button);
    return true;
}

void TForm1::buildControls()
{
    // One paint of the whole window once everything is in place.
    setUpdatesEnabled(false);
    font_.emplace(layout::captionBoxes(), layout::defaultFontPixels);
    setFont(font_->at(layout::defaultFontPixels));
    createStaticLabels();
    createFields();
    createMessages();
    createButtons();
    createMemo();
    createAnalysisControls();
    // Built in a window already shown, the controls are to be shown one by
    // one; the first stage then hides what it hides.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->show();
        // Each control shown asks for its own repaint a turn later, after
        // the window's first paint, which paints them all: the whole
        // window once more.  The window's own repaint when updates come
        // back on below covers every control.
        for (QWidget* shown : findChildren<QWidget*>())
            QCoreApplication::removePostedEvents(shown, QEvent::UpdateLater);
    }
    calc::setFirstStateFlags(controls_);
    bindEvents();
    setAcceptDrops(true);
    setTabOrderFromLayout();
    nameFieldsForScreenReaders();
    // What the window says beyond its design, in the language chosen.
    connect(&Language::instance(), &Language::changed, this, [this] {
        nameFieldsForScreenReaders();
        updatePlot();
    });
    updatePlot();
    // A reading left out, or taken back, in the analysis window.
    lab_.listen([this] { scheduleUpdate(false); });
    widgets_.edInput[0]->setFocus();
    setUpdatesEnabled(true);
    emit builtNow();
}

void TForm1::createStaticLabels()
{
    // First, so that every control lies above the captions.
    new StaticCaptions(*font_, this);
}

void TForm1::createFields()
{
    for (const layout::FieldColumn& column : layout::fieldColumns) {
        for (int j = 0; j < column.count; ++j) {
            const calc::ControlId id{column.kind, column.firstNumber + j};
            QLineEdit* edit = nullptr;
            if (id == calc::edOutput(layout::oemFieldNumber)) {
                edit = new OemLineEdit(layout::oemFieldTypedLimit, this);
                boundUndo(edit);
            } else {
                edit = new QLineEdit(this);
                // Readings may come as a block from a spreadsheet.
                BlockPaste blockPaste;
                if (id.kind == calc::ControlKind::Input)
                    blockPaste = [this, id](const QString& text) { return pasteBlock(id, text); };
                limitFieldLength(edit, fieldLengthLimit, std::move(blockPaste));
            }
            edit->setObjectName(QString::fromStdString(calc::controlName(id)));
            place(edit, {column.left, column.firstTop + layout::rowPitch * j, column.width, layout::fieldHeight});
            const auto index = static_cast<std::size_t>(id.number - 1);
            if (column.kind == calc::ControlKind::Input)
                widgets_.edInput.at(index) = edit;
            else
                widgets_.edOutput.at(index) = edit;
        }
    }
}

// The messages, hidden in the first stage.  They overlap no other control.
void TForm1::createMessages()
{
    QPalette messagePalette = palette();
    messagePalette.setColor(QPalette::Window, palette().color(QPalette::Light));
    for (const layout::Message& design : layout::messages) {
        auto* label = new QLabel(qs(design.caption), this);
        label->setObjectName(qs(design.name));
        label->setFont(fittedToWidth(font_->at(design.fontPixels), label->text(), design.box.width));
        alignAsWindows(label);
        label->setPalette(messagePalette);
        label->setAutoFillBackground(true);
        place(label, design.box);
        (design.id == calc::lbOutPut ? widgets_.lbOutPut : widgets_.lbOutPut2) = label;
    }
}

void TForm1::createButtons()
{
    for (const layout::Button& design : layout::buttons) {
        auto* button = new QPushButton(qs(design.caption), this);
        button->setObjectName(qs(design.name));
        place(button, design.box);
        pressOnEnter(button);
        if (design.id == calc::bbRun)
            widgets_.bbRun = button;
        else if (design.id == calc::bbRun2)
            widgets_.bbRun2 = button;
        else
            widgets_.Button1 = button;
    }
}

void TForm1::createMemo()
{
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    translated(Memo1, [this] { Memo1->setAccessibleName(qs(calc::text::Id::nameInstructions)); });
    Memo1->setAcceptRichText(false);
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in every other control
    // No scroll bars: the instructions fill the box, and lines wrap.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain box filled as rectangles: the style's lines of the panel fall
    // between device pixels at scales such as 1,5 and vanish at the top and
    // the right.
    Memo1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Memo1->setLineWidth(1);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, background());
    memoPalette.setColor(QPalette::WindowText, background().darker(140));
    Memo1->setPalette(memoPalette);

    QStringList lines;
    for (const std::string& line : layout::memoLines)
        lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));

    // Lines as Windows spaces them: the font's Windows line height, with the
    // baseline at its Windows ascent.  Lines the user adds keep the format.
    const QFont memoFont = font_->at(layout::defaultFontPixels);
    const WindowsLineMetrics lineMetrics = windowsLineMetrics(memoFont);
    QTextBlockFormat lineFormat;
    lineFormat.setLineHeight(lineMetrics.height(), QTextBlockFormat::FixedHeight);
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lineFormat);
    QTextFrameFormat frame = Memo1->document()->rootFrame()->frameFormat();
    frame.setTopMargin(frame.topMargin() + lowerToWindowsBaseline(memoFont));
    Memo1->document()->rootFrame()->setFrameFormat(frame);
    Memo1->document()->clearUndoRedoStacks();
    place(Memo1, layout::memoBox);
}

void TForm1::createAnalysisControls()
{
    // In the free area right of the efficiency column and below the memo.
    plot_ = new PlotWidget(this);
    plot_->setObjectName(QStringLiteral("plot"));
    place(plot_, layout::analysisPlotBox);
    connect(plot_, &PlotWidget::clicked, this, &TForm1::analysisAsked);
    analysisButton_ = new QPushButton(this);
    translated(analysisButton_, [this] { analysisButton_->setText(qs(calc::text::Id::buttonAnalysis)); });
    analysisButton_->setObjectName(QStringLiteral("bbAnalysis"));
    place(analysisButton_, layout::analysisButtonBox);
    pressOnEnter(analysisButton_);
    connect(analysisButton_, &QPushButton::clicked, this, &TForm1::analysisAsked);
}

bool TForm1::pasteBlock(calc::ControlId field, const QString& text)
{
    // Typed cell by cell, each through its field's handler, as a user would.
    const calc::LabWork::Pasted pasted = lab_.paste(field, text.toStdString());
    if (pasted.kind == calc::LabWork::Pasted::Kind::Refused)
        QMessageBox::warning(this, windowTitle(),
                             qs(calc::text::message(calc::text::Id::pasteRefused, {pasted.refusal})));
    return pasted.kind != calc::LabWork::Pasted::Kind::Ordinary;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        emit filesDropped(event->mimeData());
    }
}

// The lab work's analysis, as the analysis window's: a reading left out is
// drawn hollow and the line fitted without it.
void TForm1::updatePlot()
{
    const calc::analysis::Analysis analysis = lab_.analysis();
    fitted_ = analysis.status == calc::analysis::Status::Ok;
    plot_->setPlot(calc::plot::fitPlot(analysis, calc::plot::PlotDetail::Small), format_.decimalSeparator,
                   QString::fromStdString(calc::report::fitSummary(analysis, format_)));
}

void TForm1::nameFieldsForScreenReaders()
{
    const int count = calc::TryParseCount(controls_.text(calc::countField())).value_or(0);
    for (int n = 1; n <= calc::inputFieldCount; ++n)
        widgets_.field(calc::edInput(n))->setAccessibleName(accessibleNameOf(calc::edInput(n), count));
    for (int n = 1; n <= calc::outputFieldCount; ++n)
        widgets_.field(calc::edOutput(n))->setAccessibleName(accessibleNameOf(calc::edOutput(n), count));
}

void TForm1::bindEvents()
{
    for (int n = 1; n <= calc::inputFieldCount; ++n) {
        const calc::ControlId id = calc::edInput(n);
        connect(widgets_.field(id), &QLineEdit::textChanged, this, [this, id] {
            calc::dispatchChange(controls_, id);
            lab_.fieldChanged(id);
            scheduleUpdate(id == calc::countField());
            // A key the user typed into one field: the plots follow at once,
            // with what its handler changed, before the field repaints,
            // instead of a turn later.
            if (typedNow_) {
                typedNow_ = false;
                updating_.runNow();
            }
        });
        // Said just before the text changes.
        connect(widgets_.field(id), &QLineEdit::textEdited, this, [this] { typedNow_ = true; });
    }
    for (const calc::ControlId id : {calc::bbRun, calc::bbRun2, calc::Button1}) {
        connect(static_cast<QPushButton*>(widgets_.control(id)), &QPushButton::clicked, this,
                [this, id] { runHandler(id); });
    }
    // What a huge text took is free once Clear has emptied its field.
    connect(widgets_.Button1, &QPushButton::clicked, this, &releaseFreedMemorySoon);
}

void TForm1::setTabOrderFromLayout()
{
    QWidget* previous = nullptr;
    for (const std::string& name : layout::tabOrder()) {
        auto* next = findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
        if (next == nullptr)
            throw std::logic_error("no control named " + name);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, analysisButton_);  // last, after the memo
}

void TForm1::readRegionalSettings()
{
    format_.decimalSeparator = decimalSeparatorOf(regionalSettings_());
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        readRegionalSettings();
        scheduleUpdate(false);
    }
    QWidget::changeEvent(event);
}

void TForm1::runHandler(calc::ControlId button)
{
    // No exception may cross the event loop: the handler ends, the box shows
    // why, and the window goes on as the handler left it.
    controls_.startHandler();
    std::optional<QString> message;
    try {
        calc::dispatchClick(controls_, format_, button);
    } catch (const calc::Exception& error) {
        message = QString::fromStdString(calc::errorBoxText(error.message()));
    } catch (const std::exception& error) {
        message = QString::fromStdString(calc::errorBoxText(error.what()));
    }
    if (message)
        showErrorBox(this, *message);
    controls_.moveFocusOffDisabled();
    lab_.pressed(button);
    emit stageChanged();
    scheduleUpdate(false);
}

void TForm1::scheduleUpdate(bool countChanged)
{
    countChanged_ = countChanged_ || countChanged;
    updating_.request();
}

void TForm1::updateFromReadings()
{
    if (countChanged_)
        nameFieldsForScreenReaders();
    countChanged_ = false;
    // The analysis window paints its plot at once: before this window's
    // own plot, which paints in its turn.
    emit readings_.changed();
    updatePlot();
    emit readingsChanged();
}

}  // namespace gui
