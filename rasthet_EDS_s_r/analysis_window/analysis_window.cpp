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
#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/fit_summary.h"
#include "calc/report/results_table.h"
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"
#include "rasthet_EDS_s_r/analysis_window/plot_widget.h"
#include "rasthet_EDS_s_r/form/tform1.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A read-only table that shows and never takes the focus, so that Ctrl+C
// reaches the window.
QTableWidget* displayTable(const QStringList& columns, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void setRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

}  // namespace

AnalysisWindow::AnalysisWindow(TForm1& form) : QWidget(&form, Qt::Window), form_(form)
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

    QStringList resultHeader;
    for (const std::string& column : calc::report::resultColumns())
        resultHeader << qs(column);
    results_ = displayTable(resultHeader, this);
    results_->setObjectName(QStringLiteral("results"));
    // Tall enough for its six rows: E, r, Isc, Pmax, R² and the count.
    results_->setFixedHeight(results_->horizontalHeader()->sizeHint().height() +
                             6 * results_->verticalHeader()->defaultSectionSize() + 2 * results_->frameWidth());
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(results_, 2, 0, 1, 2);

    pairs_ = displayTable({QStringLiteral("p"), QStringLiteral("пара"), QStringLiteral("ЭДС, В"),
                           QStringLiteral("близкое"), QStringLiteral("r, Ом"), QStringLiteral("близкое")},
                          this);
    pairs_->setObjectName(QStringLiteral("pairs"));
    grid->addWidget(pairs_, 3, 0);
    residuals_ = displayTable({QStringLiteral("строка"), QStringLiteral("U − (E − r·I), В")}, this);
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

    connect(&form_, &TForm1::readingsChanged, this, &AnalysisWindow::refresh);
    connect(&form_, &TForm1::stageChanged, this, &AnalysisWindow::refresh);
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
        connect(edit, &QLineEdit::textChanged, this, &AnalysisWindow::refresh);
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

calc::analysis::Meters AnalysisWindow::readMeters()
{
    const calc::NumberFormat format{form_.decimalSeparator()};
    // A field that does not read as a positive number is outlined and left
    // out.
    auto read = [&](QLineEdit* edit) -> std::optional<double> {
        const std::string text = edit->text().toStdString();
        std::optional<double> value = calc::TryParseStoredValue(text, format);
        if (value && !(*value > 0))
            value.reset();
        const bool bad = !text.empty() && !value;
        edit->setStyleSheet(bad ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
        edit->setProperty("unread", bad);
        return value;
    };
    return {{read(voltmeterClass_), read(voltmeterRange_)}, {read(ammeterClass_), read(ammeterRange_)}};
}

void AnalysisWindow::refresh()
{
    const calc::NumberFormat format{form_.decimalSeparator()};
    meters_ = readMeters();
    analysis_ = calc::analysis::analyze(form_.controls(), format, meters_);
    plot_->setPlot(calc::plot::fitPlot(analysis_, meters_, calc::plot::PlotDetail::Large), format.decimalSeparator,
                   qs(calc::report::fitSummary(analysis_, format)));
    showResults();
    showPairs();
    showResiduals();
    fill_->setEnabled(form_.choosing() && !analysis_.pairs.empty());
}

void AnalysisWindow::showResults()
{
    const std::vector<calc::report::ResultRow> rows =
        calc::report::resultRows(analysis_, calc::NumberFormat{form_.decimalSeparator()});
    results_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < results_->rowCount(); ++row) {
        QStringList cells{qs(rows[static_cast<std::size_t>(row)].quantity)};
        for (const std::string& cell : rows[static_cast<std::size_t>(row)].cells)
            cells << qs(cell);
        setRow(results_, row, cells);
    }
}

void AnalysisWindow::showPairs()
{
    const QString close = QStringLiteral("✓");
    pairs_->setRowCount(static_cast<int>(analysis_.pairs.size()));
    int row = 0;
    for (const calc::analysis::PairResult& pair : analysis_.pairs) {
        setRow(pairs_, row++,
               {QString::number(pair.p), QStringLiteral("%1–%2").arg(pair.i).arg(pair.k), qs(pair.emf),
                pair.closeEmf ? close : QString(), qs(pair.resistance), pair.closeResistance ? close : QString()});
    }
}

void AnalysisWindow::showResiduals()
{
    const calc::analysis::Measurements& m = analysis_.measurements;
    if (!analysis_.fit) {
        residuals_->setRowCount(0);
        return;
    }
    residuals_->setRowCount(m.n());
    for (int j = 0; j < m.n(); ++j) {
        const auto index = static_cast<std::size_t>(j);
        // A residual too large for a double shows as none.
        const std::optional<double> residual = calc::tryStoreDouble(m.U[index] - analysis_.fit->at(m.I[index]));
        const std::string text =
            residual ? calc::analysis::readableAtPlace(*residual, -4, form_.decimalSeparator()) : "—";
        setRow(residuals_, j, {QString::number(m.rows[index]), qs(text)});
    }
}

void AnalysisWindow::fillCloseValues()
{
    refresh();
    const auto writes = calc::analysis::closeValueFill(analysis_.pairs);
    if (writes.empty())
        return;
    if (calc::analysis::chosenCellsHoldText(form_.controls())) {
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
        form_.controls().setText(cell, text);
}

void AnalysisWindow::copyResults()
{
    const auto rows = calc::report::resultRows(analysis_, calc::NumberFormat{form_.decimalSeparator()});
    auto* data = new QMimeData;
    data->setText(qs(calc::report::tabSeparated(rows)));
    data->setHtml(qs(calc::report::htmlTable(rows)));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<QString> AnalysisWindow::savePdf(const QString& path)
{
    refresh();
    return writePdfReport(path, form_, analysis_, meters_);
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
