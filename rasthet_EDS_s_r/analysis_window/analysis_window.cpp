// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFormLayout>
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

#include "calc/analysis/close_value_fill.h"
#include "calc/number_text.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/fit_summary.h"
#include "calc/report/pairs_table.h"
#include "calc/report/residuals_table.h"
#include "calc/report/results_table.h"
#include "rasthet_EDS_s_r/analysis_window/display_table.h"
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"
#include "rasthet_EDS_s_r/analysis_window/plot_widget.h"
#include "rasthet_EDS_s_r/qt_text.h"

namespace gui {

namespace {

// A pair's value close to the others of its column.
const std::string closeMark = "✓";

}  // namespace


AnalysisWindow::AnalysisWindow(ReadingsSource& readings, QWidget* parent)
    : QWidget(parent, Qt::Window), readings_(readings)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Анализ измерений"));
    resize(760, 560);

    auto* grid = new QGridLayout(this);
    plot_ = new PlotWidget(this);
    plot_->setMinimumSize(360, 240);
    plot_->setCursor(Qt::ArrowCursor);
    grid->addWidget(plot_, 0, 0, 2, 1);

    auto* meters = new QFormLayout;
    createMeters(meters);
    grid->addLayout(meters, 0, 1);

    auto* buttons = new QVBoxLayout;
    fill_ = new QPushButton(QStringLiteral("подставить близкие"), this);
    fill_->setObjectName(QStringLiteral("fillCloseValues"));
    auto* copy = new QPushButton(QStringLiteral("копировать"), this);
    copy->setObjectName(QStringLiteral("copyResults"));
    auto* pdf = new QPushButton(QStringLiteral("сохранить PDF…"), this);
    pdf->setObjectName(QStringLiteral("savePdf"));
    for (QPushButton* button : {fill_, copy, pdf})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    connect(fill_, &QPushButton::clicked, this, &AnalysisWindow::fillCloseValues);
    connect(copy, &QPushButton::clicked, this, &AnalysisWindow::copyResults);
    connect(pdf, &QPushButton::clicked, this, &AnalysisWindow::askForPdfFile);

    const calc::NumberFormat format = readings_.format();
    results_ = displayTable(calc::report::resultsTable({}, format), this);
    results_->setObjectName(QStringLiteral("results"));
    // Tall enough for its six rows: E, r, Isc, Pmax, R² and the count.
    results_->setFixedHeight(results_->horizontalHeader()->sizeHint().height() +
                             6 * results_->verticalHeader()->defaultSectionSize() + 2 * results_->frameWidth());
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(results_, 2, 0, 1, 2);

    pairs_ = displayTable(calc::report::pairsTable({}, closeMark, format), this);
    pairs_->setObjectName(QStringLiteral("pairs"));
    grid->addWidget(pairs_, 3, 0);
    residuals_ = displayTable(calc::report::residualsTable({}, format), this);
    residuals_->setObjectName(QStringLiteral("residuals"));
    grid->addWidget(residuals_, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);

    // Ctrl+C copies the results, unless a meter field has text selected.
    auto* copyShortcut = new QShortcut(QKeySequence::Copy, this);
    copyShortcut->setContext(Qt::WindowShortcut);
    connect(copyShortcut, &QShortcut::activated, this, &AnalysisWindow::copyResults);

    connect(&readings_, &ReadingsSource::changed, this, [this] { refreshing_.request(); });
    refresh();
}

void AnalysisWindow::createMeters(QFormLayout* layout)
{
    auto field = [&](const char* name, const char* label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(QString::fromUtf8(label));
        edit->installEventFilter(this);
        layout->addRow(QString::fromUtf8(label), edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { refreshing_.request(); });
        return edit;
    };
    voltmeterClass_ = field("voltmeterClass", "класс точности вольтметра, %");
    voltmeterRange_ = field("voltmeterRange", "предел, В");
    ammeterClass_ = field("ammeterClass", "класс точности амперметра, %");
    ammeterRange_ = field("ammeterRange", "предел, А");
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit takes Ctrl+C for itself even with nothing selected; then
    // the window's shortcut should have it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !edit->hasSelectedText()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisWindow::outlineBadMeters()
{
    // A meter whose fields are bad counts as unset: both its fields are
    // outlined.
    const auto outline = [](const calc::analysis::MeterCheck& check, QLineEdit* classField, QLineEdit* rangeField) {
        const QString style =
            check.state == calc::analysis::MeterState::Bad ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString();
        classField->setStyleSheet(style);
        rangeField->setStyleSheet(style);
    };
    outline(analysis_.voltmeterCheck, voltmeterClass_, voltmeterRange_);
    outline(analysis_.ammeterCheck, ammeterClass_, ammeterRange_);
}

void AnalysisWindow::refresh()
{
    refreshing_.runNow();
}

void AnalysisWindow::recompute()
{
    const calc::NumberFormat format = readings_.format();
    const auto entry = [](QLineEdit* classField, QLineEdit* rangeField) {
        return calc::analysis::MeterEntry{classField->text().toStdString(), rangeField->text().toStdString()};
    };
    analysis_ = calc::analysis::analyze(
        readings_.controls(), format,
        calc::analysis::MeterEntries{entry(voltmeterClass_, voltmeterRange_), entry(ammeterClass_, ammeterRange_)});
    outlineBadMeters();
    plot_->setPlot(calc::plot::fitPlot(analysis_, calc::plot::PlotDetail::Large), format.decimalSeparator,
                   qs(calc::report::fitSummary(analysis_, format)));
    showRows(results_, calc::report::resultsTable(analysis_, format));
    showRows(pairs_, calc::report::pairsTable(analysis_, closeMark, format));
    showRows(residuals_, calc::report::residualsTable(analysis_, format));
    fill_->setEnabled(readings_.choosing() && !analysis_.pairs.empty());
}

void AnalysisWindow::fillCloseValues()
{
    refresh();
    const auto writes = calc::analysis::closeValueFill(analysis_.pairs, readings_.format());
    if (writes.empty())
        return;
    if (calc::analysis::chosenCellsHoldText(readings_.controls())) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             QStringLiteral("В столбцах «близкие» уже есть значения. Заменить их близкими значениями "
                                            "из анализа?"),
                             QMessageBox::NoButton, this);
        QPushButton* replace = question.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
        QPushButton* keep = question.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        question.setDefaultButton(keep);
        question.exec();
        if (question.clickedButton() != replace)
            return;
    }
    for (const auto& [cell, text] : writes)
        readings_.writeChosenCell(cell, text);
}

void AnalysisWindow::copyResults()
{
    const auto rows = calc::report::resultRows(analysis_, readings_.format());
    auto* data = new QMimeData;
    data->setText(qs(calc::report::tabSeparated(rows)));
    data->setHtml(qs(calc::report::htmlTable(rows)));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<QString> AnalysisWindow::savePdf(const QString& path)
{
    refresh();
    return writePdfReport(path, readings_, analysis_);
}

void AnalysisWindow::askForPdfFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить отчет"),
                                                      folder + QStringLiteral("/отчет.pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure = savePdf(path))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Не удалось записать файл %1: %2.").arg(path, *failure));
}

}  // namespace gui
