// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "calc/analysis/analysis.h"
#include "calc/errors.h"
#include "calc/events.h"
#include "calc/number_text.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/fit_summary.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/analysis_window/plot_widget.h"
#include "rasthet_EDS_s_r/form/accessible_names.h"
#include "rasthet_EDS_s_r/form/enter_presses_button.h"
#include "rasthet_EDS_s_r/form/error_box.h"
#include "rasthet_EDS_s_r/form/field_length_limit.h"
#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/form/oem_line_edit.h"
#include "rasthet_EDS_s_r/form/regional_settings.h"
#include "rasthet_EDS_s_r/form/release_memory.h"
#include "rasthet_EDS_s_r/form/static_captions.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"
#include "rasthet_EDS_s_r/windows_metrics/windows_line_metrics.h"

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

// The font with its letters drawn just closer enough for the caption to fit
// `width`: Qt's Tahoma is a pixel or two wider than the designed boxes.
QFont fittedToWidth(QFont font, const QString& caption, int width)
{
    const int overflow = QFontMetrics(font).horizontalAdvance(caption) - width;
    if (overflow > 0 && !caption.isEmpty())  // the spacing follows every character
        font.setLetterSpacing(QFont::AbsoluteSpacing, -static_cast<qreal>(overflow) / static_cast<qreal>(caption.size()));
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

TForm1::TForm1(RegionalSettings regionalSettings, QWidget* parent, Build build)
    : QWidget(parent), build_(build), regionalSettings_(std::move(regionalSettings))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(layout::windowCaption));
    setGeometry(layout::clientLeft, layout::clientTop, layout::clientWidth, layout::clientHeight);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, background());
    setPalette(windowPalette);
    setAutoFillBackground(true);
    readRegionalSettings();
    if (build_ == Build::Now)
        buildControls();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued, the build runs once the window's map request has gone to the
    // display, normally before the display's first expose is handled, so
    // that the first paint shows every control.  Nothing typed meanwhile is
    // lost: it waits in the queue behind the build.
    if (build_ == Build::AfterShowing && !built_)
        QMetaObject::invokeMethod(this, &TForm1::buildControls, Qt::QueuedConnection);
}

void TForm1::buildControls()
{
    if (built_)
        return;
    built_ = true;
    // One paint of the whole window once everything is in place.
    setUpdatesEnabled(false);
    // A line edit and the memo lay out their first, empty text in the
    // application's font before they take the window's.  With the window's
    // font as the application's meanwhile, the desktop's sans face is never
    // looked up and loaded only to be thrown away.  The other windows keep
    // the desktop's font.
    font_.emplace();
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(font_->at(layout::defaultFontPixels));
    createControls();
    QApplication::setFont(applicationFont);
    bindEvents();
    setTabOrderFromLayout();
    nameFieldsForScreenReaders();
    updatePlot();
    // Built after the window was shown, the controls are shown one by one;
    // one hidden on purpose stays so.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    }
    widgets_.edInput[0]->setFocus();
    setUpdatesEnabled(true);
}

void TForm1::createControls()
{
    setFont(font_->at(layout::defaultFontPixels));
    createStaticLabels();
    createFields();
    createButtons();
    createMemo();
    createAnalysisControls();
    calc::setFirstStateFlags(controls_);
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
            } else {
                edit = new QLineEdit(this);
                limitFieldLength(edit);
            }
            edit->setObjectName(QString::fromStdString(calc::controlName(id)));
            place(edit, {column.left, column.firstTop + layout::rowPitch * j, column.width,
                         layout::fieldHeight});
            const auto index = static_cast<std::size_t>(id.number - 1);
            if (column.kind == calc::ControlKind::Input)
                widgets_.edInput.at(index) = edit;
            else
                widgets_.edOutput.at(index) = edit;
        }
    }
}

// A message is built the first time it is shown: most starts show none, and
// a hidden label would only cost memory.  It overlaps no other control, so
// being the topmost child changes nothing.
QWidget* TForm1::createMessage(calc::ControlId message)
{
    const auto design = std::find_if(layout::messages.begin(), layout::messages.end(),
                                     [message](const layout::Message& m) { return m.id == message; });
    if (design == layout::messages.end())
        throw std::logic_error(calc::controlName(message) + " is not a message");
    QPalette messagePalette = palette();
    messagePalette.setColor(QPalette::Window, palette().color(QPalette::Light));
    auto* label = new QLabel(qs(design->caption), this);
    label->setObjectName(qs(design->name));
    label->setFont(fittedToWidth(font_->at(design->fontPixels), label->text(), design->box.width));
    alignAsWindows(label);
    label->setPalette(messagePalette);
    label->setAutoFillBackground(true);
    place(label, design->box);
    (message == calc::lbOutPut ? widgets_.lbOutPut : widgets_.lbOutPut2) = label;
    return label;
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
    Memo1->setAcceptRichText(false);
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in every other control
    // No scroll bars: the instructions fill the box, and lines wrap.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, background());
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
    connect(plot_, &PlotWidget::clicked, this, &TForm1::openAnalysisWindow);
    bbAnalysis = new QPushButton(QStringLiteral("анализ"), this);
    bbAnalysis->setObjectName(QStringLiteral("bbAnalysis"));
    place(bbAnalysis, layout::analysisButtonBox);
    pressOnEnter(bbAnalysis);
    connect(bbAnalysis, &QPushButton::clicked, this, &TForm1::openAnalysisWindow);
}

bool TForm1::choosing() const
{
    return widgets_.bbRun2->isEnabled();
}

void TForm1::openAnalysisWindow()
{
    if (analysisWindow_ == nullptr)
        analysisWindow_ = new AnalysisWindow(*this);
    analysisWindow_->show();
    analysisWindow_->raise();
    analysisWindow_->activateWindow();
}

void TForm1::updatePlot()
{
    const calc::analysis::Analysis analysis = calc::analysis::analyze(controls_, format_, {});
    plot_->setPlot(calc::plot::fitPlot(analysis, {}, calc::plot::PlotDetail::Small), format_.decimalSeparator,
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
            if (id == calc::countField())
                nameFieldsForScreenReaders();
            updatePlot();
            emit readingsChanged();
        });
    }
    for (const calc::ControlId id : {calc::bbRun, calc::bbRun2, calc::Button1}) {
        connect(static_cast<QPushButton*>(widgets_.control(id)), &QPushButton::clicked, this,
                [this, id] { runHandler(id); });
    }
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
    QWidget::setTabOrder(previous, bbAnalysis);  // last, after the memo
}

void TForm1::readRegionalSettings()
{
    format_.decimalSeparator = decimalSeparatorOf(regionalSettings_());
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        readRegionalSettings();
        updatePlot();
        emit readingsChanged();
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
    if (button == calc::Button1)
        releaseFreedMemorySoon();  // what a huge text took is free now
    emit stageChanged();
}
