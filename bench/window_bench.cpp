// SPDX-License-Identifier: GPL-3.0-or-later
// The three click handlers through the real Qt widgets, offscreen: the click
// alone (paint:0), and with the repaint of the window it causes (paint:1);
// and the analysis window's plot painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "bench/window_fill.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/meter_check.h"
#include "calc/headless_form.h"
#include "calc/plot/fit_plot.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/widgets/plot_painter.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

using namespace gui;

namespace {

using namespace calc;

QLocale russian()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// Presses the button as a click does and, when the benchmark asks, lets the
// window repaint.
void press(QPushButton* button, const benchmark::State& state)
{
    button->click();
    if (state.range(0) != 0)
        QApplication::processEvents();
}

QPushButton* buttonOf(const TForm1& form, const char* name)
{
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString textOf(TForm1& form, calc::ControlId field)
{
    return QString::fromStdString(form.controls().text(field));
}

void BM_Qt_RunClick_7Readings(benchmark::State& state)
{
    TForm1 form(russian);
    form.show();
    QApplication::processEvents();
    bench::typeSevenReadings(form.controls());
    for (auto _ : state) {
        state.PauseTiming();
        bench::emptyPairCells(form.controls());
        form.controls().setEnabled(calc::bbRun, true);
        QApplication::processEvents();
        state.ResumeTiming();
        press(buttonOf(form, "bbRun"), state);
    }
    if (textOf(form, calc::edOutput(7)) != QStringLiteral("1,53"))
        state.SkipWithError("Run computed something else");
}

void BM_Qt_Run2Click_21ChosenPerColumn(benchmark::State& state)
{
    TForm1 form(russian);
    form.show();
    bench::typeSevenReadings(form.controls());
    bench::typeChosenValues(form.controls());
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        bench::emptyFinalResults(form.controls());
        form.controls().setEnabled(calc::bbRun2, true);
        QApplication::processEvents();
        state.ResumeTiming();
        press(buttonOf(form, "bbRun2"), state);
    }
    if (textOf(form, calc::edOutput(94)) != QStringLiteral("76"))
        state.SkipWithError("Next computed something else");
}

void BM_Qt_Button1Click_FullWindow(benchmark::State& state)
{
    TForm1 form(russian);
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        bench::fillEveryField(form.controls());
        QApplication::processEvents();
        state.ResumeTiming();
        press(buttonOf(form, "Button1"), state);
    }
    if (!textOf(form, calc::edOutput(94)).isEmpty())
        state.SkipWithError("Clear left a text");
}

}  // namespace

// A keystroke in a reading with the analysis window open over seven
// readings with both meters: the reading's text changes, the analysis and
// the window's tables follow, and both windows repaint (the Monte Carlo
// runs on its own thread, so it is not in this).  Two values typed in
// turn, so that every keystroke changes the results.
void BM_Qt_KeystrokeWithAnalysisWindow_7Readings(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("XDG_STATE_HOME", home.path().toUtf8());
    LabWindows windows(std::make_unique<TForm1>(russian), MonteCarloLimits{50000, 10000});
    TForm1& form = windows.form();
    form.show();
    QApplication::processEvents();
    bench::typeSevenReadings(form.controls());
    buttonOf(form, "bbRun")->click();
    form.labWork().setMeters({analysis::MeterEntry::ofClass("1,5", "6"), analysis::MeterEntry::ofClass("2,5", "0,6")});
    windows.openAnalysisWindow();
    QApplication::processEvents();
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("edInput2"));
    const QString texts[] = {QStringLiteral("5,84"), QStringLiteral("5,85")};
    std::size_t k = 0;
    for (auto _ : state) {
        field->setText(texts[k++ % 2]);
        QApplication::processEvents();
    }
}

// The analysis window's plot of the seven readings with both meters.
plot::FitPlot plotOfSevenReadings()
{
    HeadlessForm form(NumberFormat{','});
    bench::typeSevenReadings(form.model());
    const analysis::Analysis result =
        analysis::analyze(form.model(), NumberFormat{','}, analysis::Meters{{1.5, 6}, {2.5, 0.6}});
    return plot::fitPlot(result, plot::PlotDetail::Large);
}

// That plot painted at its smallest size and at the size the window opens with, as
// every keystroke paints it.
void BM_Qt_AnalysisPlotPaint_7Readings(benchmark::State& state)
{
    const plot::FitPlot shown = plotOfSevenReadings();
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    const QFont font = QApplication::font();
    for (auto _ : state) {
        QPainter painter(&picture);
        paintFitPlot(painter, QRectF(0, 0, width, height), shown, ',', font);
    }
}

// The same keystroke's paint as the plot widget does it where the axes stay:
// their picture, kept, then the data over it.
void BM_Qt_AnalysisPlotDataOverKeptAxes_7Readings(benchmark::State& state)
{
    const plot::FitPlot shown = plotOfSevenReadings();
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const QRectF area(0, 0, width, height);
    const QFont font = QApplication::font();
    QImage axesPicture(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter axesPainter(&axesPicture);
    const PlotAxes axes = paintFitPlotAxes(axesPainter, area, shown, ',', font);
    axesPainter.end();
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, axesPicture);
        paintFitPlotData(painter, area, shown, ',', font, axes);
    }
}

BENCHMARK(BM_Qt_RunClick_7Readings)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_Run2Click_21ChosenPerColumn)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_Button1Click_FullWindow)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_AnalysisPlotPaint_7Readings)->Args({360, 240})->Args({462, 406})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_AnalysisPlotDataOverKeptAxes_7Readings)
    ->Args({360, 240})
    ->Args({462, 406})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_KeystrokeWithAnalysisWindow_7Readings)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the window keeps between runs goes to a folder of the run's own.
    QTemporaryDir userFiles;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFiles.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(userFiles.filePath(QStringLiteral("state"))));
    QApplication application(argc, argv);
    gui::startFontconfig();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
