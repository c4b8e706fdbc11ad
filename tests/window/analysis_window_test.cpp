// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis in the window: the live plot, the analysis window, the fill
// of close values, the clipboard and the PDF report.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/plot/nice_axis.h"
#include "calc/report/report_header.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/analysis_window/display_table.h"
#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"
#include "rasthet_EDS_s_r/analysis_window/readings_view.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/plot_painter.h"
#include "rasthet_EDS_s_r/widgets/plot_widget.h"
#include "rasthet_EDS_s_r/widgets/polygon_in_strips.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/save_asking.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"
#include "tests/support/window_with_readings.h"
#include "tests/window/window_test_support.h"

using namespace gui;

namespace {

// Lets the windows do what they leave for the end of the current event: the
// main window's one update after any number of changes, then the analysis
// window's, which the first one asks for, and its tables after it.
void settle()
{
    for (int step = 0; step < 3; ++step)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Seven points on a line of EMF E, with error bars, one left out, one
// suspect, and a band about the line that widens away from its middle.
calc::plot::FitPlot plotWith(double E)
{
    calc::plot::FitPlot plot;
    plot.hasFit = true;
    plot.currentAxis = *calc::plot::niceAxis(0, 0.7, 8);
    plot.voltageAxis = *calc::plot::niceAxis(0.8, 1.6, 8);
    for (int j = 1; j <= 7; ++j)
        plot.points.push_back({0.1 * j, E - 0.9 * 0.1 * j, j != 3, j == 5, 0.02, 0.01});
    plot.E = E;
    plot.r = 0.9;
    plot.lineToI = 0.7;
    for (int s = 0; s <= 40; ++s) {
        const double I = 0.7 * s / 40;
        const double half = 0.02 + 0.3 * (I - 0.4) * (I - 0.4);
        plot.band.push_back({I, E - 0.9 * I - half, E - 0.9 * I + half});
    }
    return plot;
}

const auto& voltages = testing_support::sevenVoltages;
const auto& currents = testing_support::sevenCurrents;

}  // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A keystroke that leaves the axes as they were paints only the data,
    // over the axes' picture kept from before: the same pixels as the plot
    // painted whole.
    void plotOverItsKeptAxesIsThePlotPaintedWhole()
    {
        PlotWidget kept;
        kept.resize(360, 240);
        kept.setPlot(plotWith(1.50), ',');
        kept.grab();  // new axes, painted whole
        kept.setPlot(plotWith(1.52), ',');
        const QImage before = kept.grab().toImage().convertToFormat(QImage::Format_RGB32);
        kept.setPlot(plotWith(1.55), ',');
        const QImage after = kept.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(after != before);  // the data moved

        QImage whole(kept.size(), QImage::Format_RGB32);
        QPainter painter(&whole);
        QFont small = kept.font();
        small.setPixelSize(std::max(9, kept.font().pixelSize() - 2));
        paintFitPlot(painter, QRectF(kept.rect()), plotWith(1.55), ',', small);
        painter.end();
        QCOMPARE(after, whole);
    }

    // A fill in strips paints the pixels of one fill under the same clip: no
    // row where two strips meet left out or filled twice (a faint colour
    // filled twice shows darker), with or without smoothing, a fractional
    // clip, a move or a scale.
    void polygonFilledInStripsIsOneFill()
    {
        const QPolygonF band({{20.3, 30.7}, {470.6, 380.2}, {480.1, 440.9}, {25.5, 95.4}});
        const QPolygonF farBeyond({{20.3, -2e4}, {470.6, 2e4}, {400.1, 2e4}, {25.5, -2e4}});
        const struct {
            const char* what;
            bool smooth;
            QTransform transform;
            double pixelRatio;
            bool clipped;
            bool farBeyond = false;
        } cases[] = {
            {"plain", false, {}, 1, false},
            {"smoothed", true, {}, 1, false},
            {"under a clip", false, {}, 1, true},
            {"smoothed under a clip", true, {}, 1, true},
            {"moved by whole pixels", true, QTransform::fromTranslate(3, -7), 1, true},
            {"moved by part of a pixel", true, QTransform::fromTranslate(0.5, 0.25), 1, false},
            {"twice the pixels", true, {}, 2, true},
            {"scaled by 2", false, QTransform::fromScale(2, 2), 1, false},
            {"scaled by 1,5", false, QTransform::fromScale(1.5, 1.5), 1, false},
            {"turned", true, QTransform().rotate(10), 1, true},
            {"far beyond the picture", false, {}, 1, false, true},
            {"far beyond the clip", true, {}, 1, true, true},
        };
        for (const auto& c : cases) {
            const QPolygonF& polygon = c.farBeyond ? farBeyond : band;
            const auto paint = [&c, &polygon](std::optional<bool> inStrips) {
                QImage picture(1000, 1000, QImage::Format_ARGB32_Premultiplied);
                picture.setDevicePixelRatio(c.pixelRatio);
                picture.fill(Qt::white);
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::Antialiasing, c.smooth);
                painter.setTransform(c.transform);
                const QRectF within = c.clipped ? QRectF(10.5, 40.25, 400.7, 300.3) : QRectF(-1e5, -1e5, 2e5, 2e5);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(200, 30, 30, 50));
                if (inStrips == true) {
                    fillPolygonInStrips(painter, polygon, within);
                } else if (inStrips == false) {
                    painter.setClipRect(within);
                    painter.drawPolygon(polygon);
                }
                return picture;
            };
            const QImage oneFill = paint(false);
            QVERIFY2(oneFill != paint(std::nullopt), c.what);  // the band is there
            QVERIFY2(paint(true) == oneFill, c.what);
        }
    }

    // A plot set again as it was paints nothing; a new plot, or the other
    // language for its titles, paints it again.
    void plotPaintsWhenWhatItShowsChanges()
    {
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject* /*watched*/, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } count;
        PlotWidget plot;
        plot.resize(360, 240);
        plot.setPlot(plotWith(1.50), ',');
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        QCoreApplication::processEvents();
        plot.installEventFilter(&count);
        const auto paintsAfter = [&count](const std::function<void()>& change) {
            count.paints = 0;
            change();
            QCoreApplication::processEvents();
            return count.paints;
        };
        QCOMPARE(paintsAfter([&] { plot.setPlot(plotWith(1.50), ','); }), 0);
        QCOMPARE(paintsAfter([&] { plot.setPlot(plotWith(1.55), ','); }), 1);
        QCOMPARE(paintsAfter([&] { plot.setPlot(plotWith(1.55), '.'); }), 1);
        const calc::text::Language was = calc::text::language();
        const auto other =
            was == calc::text::Language::English ? calc::text::Language::Russian : calc::text::Language::English;
        QCOMPARE(paintsAfter([&] { Language::choose(other); }), 1);
        Language::choose(was);
    }

    // At twice the pixels too, where the kept picture has a pixel ratio of
    // its own.
    void plotOverKeptAxesAtTwiceThePixelsIsThePlotPaintedWhole()
    {
        const QRectF area(0, 0, 360, 240);
        const auto picture = [&area] {
            QImage image((area.size() * 2).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(2);
            return image;
        };
        const QFont font = QApplication::font();
        QImage axes = picture();
        QPainter axesPainter(&axes);
        const PlotAxes placed = paintFitPlotAxes(axesPainter, area, plotWith(1.50), ',', font);
        axesPainter.end();

        QImage kept = picture();
        QPainter keptPainter(&kept);
        keptPainter.drawImage(0, 0, axes);
        paintFitPlotData(keptPainter, area, plotWith(1.55), ',', font, placed);
        keptPainter.end();
        QImage whole = picture();
        QPainter wholePainter(&whole);
        paintFitPlot(wholePainter, area, plotWith(1.55), ',', font);
        wholePainter.end();
        QCOMPARE(kept, whole);
    }

    // A table refilled cell by cell sizes each changed column to its widest
    // cell and its heading, as Qt's own sizing to contents would, from the
    // widths kept with the cells: wider, narrower, and a new row.
    void tableColumnsFitTheirCells()
    {
        QTableWidget* table = displayTable({{"величина", "значение", "u"}, {}}, nullptr);
        const std::unique_ptr<QTableWidget> owner(table);
        table->resize(900, 400);
        table->show();
        const auto widths = [table] {
            QList<int> list;
            for (int c = 0; c < table->columnCount(); ++c)
                list << table->columnWidth(c);
            return list;
        };
        const auto sameAsQt = [&] {
            const QList<int> ours = widths();
            table->resizeColumnsToContents();
            if (ours != widths())
                qWarning() << ours << widths();
            return ours == widths();
        };
        using Rows = std::vector<std::vector<std::string>>;
        fillTable(table, Rows{{"E, В", "5,85 ± 0,10", "0,052"}, {"r, Ом", "1,49 ± 0,08", "0,040"}});
        QVERIFY(sameAsQt());
        fillTable(table, Rows{{"E, В", "5,8504528 ± 0,10000001", "0,052"}, {"r, Ом", "1,49 ± 0,08", "0,040"}});
        QVERIFY(sameAsQt());
        fillTable(table, Rows{{"E, В", "5,8", "0,052"}, {"r, Ом", "1,4", "0,040"}});
        QVERIFY(sameAsQt());
        fillTable(table,
                  Rows{{"E, В", "5,8", "0,052"}, {"r, Ом", "1,4", "0,040"}, {"Pmax, Вт", "5,73 +0,30 −0,27", ""}});
        QVERIFY(sameAsQt());
    }

    void initTestCase()
    {
        gui::startFontconfig();
        // What the windows remember goes to a folder of the test's own.
        QVERIFY(userFiles_.isValid());
        testing_support::keepUserFilesIn(userFiles_.path());
    }

    void init()
    {
        ProgramSettings().clear();
        openMainWindow();
    }

    void cleanup()
    {
        nextBox_.stop();
        windows_.reset();
        form_ = nullptr;
    }

    void plotFollowsTheReadingsWithoutAPress()
    {
        auto* plot = form_->findChild<PlotWidget*>(QStringLiteral("plot"));
        QVERIFY(plot != nullptr);
        QCOMPARE(plot->geometry(), QRect(545, 345, 240, 190));
        QVERIFY(!plot->plot().hasFit);
        QCOMPARE(plot->accessibleDescription(), QStringLiteral("нет данных"));
        const QImage empty = plot->grab().toImage();

        type(field("edInput1"), "3");
        for (int k = 0; k < 3; ++k) {
            type(field(QStringLiteral("edInput%1").arg(k + 2)), voltages[k + 2]);
            type(field(QStringLiteral("edInput%1").arg(k + 9)), currents[k + 2]);
        }
        QVERIFY(plot->plot().hasFit);
        QCOMPARE(plot->plot().points.size(), std::size_t{3});
        QVERIFY(plot->accessibleDescription().startsWith(QStringLiteral("прямая U = E − r·I по точкам: 3")));
        QVERIFY(plot->grab().toImage() != empty);

        // A reading that does not read drops its point, again with no press.
        type(field("edInput4"), "x");
        QCOMPARE(plot->plot().points.size(), std::size_t{2});
    }

    void analysisButtonIsLastInTabOrderAndOpensOneWindow()
    {
        auto* button = form_->findChild<QPushButton*>(QStringLiteral("bbAnalysis"));
        QCOMPARE(button->geometry(), QRect(680, 544, 90, 25));
        QCOMPARE(button->text(), QStringLiteral("анализ"));
        auto* memo = form_->findChild<QWidget*>(QStringLiteral("Memo1"));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        QTest::keyClick(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field("edInput1"));  // and round again
        QVERIFY(form_->findChild<AnalysisWindow*>() == nullptr);   // built on first opening

        QTest::mouseClick(button, Qt::LeftButton);
        auto* window = form_->findChild<AnalysisWindow*>();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Анализ измерений"));
        window->hide();
        QTest::mouseClick(form_->findChild<PlotWidget*>(QStringLiteral("plot")), Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(form_->findChildren<AnalysisWindow*>().size(), 1);
    }

    void analysisWindowShowsTheFitOfTheSevenReadings()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        QCOMPARE(cell("results", 0, 0), QStringLiteral("E, В"));
        QCOMPARE(cell("results", 0, 3), QStringLiteral("0,0026"));
        QCOMPARE(cell("results", 0, 4), QStringLiteral("0,0026"));  // the readings' last digits
        QCOMPARE(cell("results", 0, 5), QStringLiteral("—"));       // no meters
        QCOMPARE(cell("results", 0, 6), QStringLiteral("0,0037"));
        QCOMPARE(cell("results", 0, 7), QStringLiteral("19"));
        QCOMPARE(cell("results", 0, 8), QStringLiteral("2,089"));
        // 0,648 by the type A and resolution parts in exact rationals.
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("resultNotes"))->text().split(QLatin1Char('\n')).first(),
                 QStringLiteral("корреляция E и r: 0,65"));
        waitForMonteCarlo(window);
        // The Monte Carlo's interval, 5,8406..5,8571, is a little wider than
        // the GUM's: each half rounded up from 5,849.
        QCOMPARE(cell("results", 0, 1), QStringLiteral("5,849 ± 0,009"));
        QCOMPARE(cell("results", 0, 2), QStringLiteral("[5,840; 5,858]"));
        QCOMPARE(cell("results", 1, 1), QStringLiteral("1,49 ± 0,04"));
        // The Monte Carlo's interval of Isc is a little wider than the GUM's
        // 3,92 ± 0,09, the more so upwards.
        QCOMPARE(cell("results", 2, 1), QStringLiteral("3,92 +0,11 −0,10"));
        // Pmax's reaches further up than down.
        QCOMPARE(cell("results", 3, 1), QStringLiteral("5,73 +0,16 −0,14"));
        QCOMPARE(cell("results", 4, 1), QStringLiteral("0,99965"));
        QCOMPARE(cell("results", 5, 1), QStringLiteral("7"));
        QCOMPARE(table("pairs")->rowCount(), 21);
        QCOMPARE(cell("pairs", 1, 1), QStringLiteral("1–3"));
        QCOMPARE(cell("pairs", 1, 2), QStringLiteral("5,86"));
        QCOMPARE(cell("pairs", 1, 3), QStringLiteral("✓"));
        QCOMPARE(cell("pairs", 1, 4), QStringLiteral("2"));
        // 2 Ω is far from the median, but the pair's currents 0,01 A apart
        // let the readings' last digits move it by 1,5 Ω: close.
        QCOMPARE(cell("pairs", 1, 5), QStringLiteral("✓"));
        QCOMPARE(table("readings")->rowCount(), 7);
        // A residual below the line with the minus sign, as print has it.
        QCOMPARE(cell("readings", 1, 3), QStringLiteral("−0,0039"));

        // The meters join in live; a field that does not read is marked and
        // left out.
        setMeter(window, "voltmeterClass", QStringLiteral("1,5"));
        setMeter(window, "voltmeterRange", QStringLiteral("6"));
        setMeter(window, "ammeterClass", QStringLiteral("2,5"));
        setMeter(window, "ammeterRange", QStringLiteral("0,6"));
        waitForMonteCarlo(window);
        // The meters' uniform errors dominate: the Monte Carlo's interval is
        // narrower than the GUM's 5,85 ± 0,10, but rounded outward no less.
        QCOMPARE(cell("results", 0, 1), QStringLiteral("5,85 ± 0,10"));
        QCOMPARE(cell("results", 1, 1), QStringLiteral("1,49 ± 0,08"));
        QCOMPARE(cell("results", 0, 7), QStringLiteral("∞"));  // ν_eff above 1 000
        QCOMPARE(cell("results", 0, 5), QStringLiteral("0,052"));
        setMeter(window, "ammeterRange", QStringLiteral("0.6"));
        // The ammeter is bad, both its fields outlined; the voltmeter counts.
        QVERIFY(!meter(window, "ammeterRange")->styleSheet().isEmpty());
        QVERIFY(!meter(window, "ammeterClass")->styleSheet().isEmpty());
        QVERIFY(meter(window, "voltmeterClass")->styleSheet().isEmpty());
        QCOMPARE(cell("results", 0, 5), QStringLiteral("0,051"));  // the voltmeter's alone

        // And the readings too; one that does not read keeps its row.
        type(field("edInput8"), "5.15");
        QCOMPARE(cell("results", 5, 1), QStringLiteral("6"));
        QCOMPARE(table("readings")->rowCount(), 7);
        QCOMPARE(cell("readings", 6, 3), QStringLiteral("не читается"));
        QCOMPARE(table("readings")->item(6, 1)->toolTip(), QStringLiteral("показание 7: U «5.15» не число"));
        type(field("edInput8"), "");
        QCOMPARE(cell("results", 5, 1), QStringLiteral("6"));
    }

    // A reading corrected after "Далее": the stale line offers "пересчитать",
    // and Ctrl+R runs the cycle again over the corrected readings, keeping
    // the chosen values still among the pairs and saying which it cleared.
    void recomputeRunsTheCycleAgainWithoutRetyping()
    {
        typeSevenReadings();
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        settle();
        AnalysisWindow* window = openWindow();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("fillCloseValues")), Qt::LeftButton);
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun2")), Qt::LeftButton);
        settle();
        const QString average = field("edOutput43")->text();
        QVERIFY(!average.isEmpty());
        auto* recompute = window->findChild<QPushButton*>(QStringLiteral("recompute"));
        QVERIFY(recompute != nullptr && !recompute->isVisible());

        type(field("edInput2"), "5,90");
        settle();
        QVERIFY(recompute->isVisible());
        QVERIFY(!form_->findChild<QPushButton*>(QStringLiteral("bbRun"))->isEnabled());
        bool told = false;
        QString said;
        nextBox_.whenOpen([&](QMessageBox& box) {
            told = true;
            said = box.text();
            box.accept();
        });
        QTest::keyClick(form_, Qt::Key_R, Qt::ControlModifier);
        settle();
        // Pair 1–3 moved with reading 1: r = (5,90 − 5,80)/0,02 = 5 Ом and
        // E = 5,90 + 5·0,01 = 5,95 В; its chosen values were cleared.
        QCOMPARE(field("edOutput2")->text(), QStringLiteral("5,95"));
        QVERIFY(told);
        QVERIFY2(said.contains(QStringLiteral("5,86")), qPrintable(said));
        QVERIFY(field("edOutput23")->text().isEmpty());
        QVERIFY(!field("edOutput43")->text().isEmpty());  // "Далее" pressed again
        QVERIFY(field("edOutput43")->text() != average);
        QVERIFY(!recompute->isVisible());
        QVERIFY(!form_->findChild<QPushButton*>(QStringLiteral("bbRun"))->isEnabled());
    }

    void fillingCloseValuesAsksBeforeOverwriting()
    {
        typeSevenReadings();
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        settle();
        AnalysisWindow* window = openWindow();
        auto* fill = window->findChild<QPushButton*>(QStringLiteral("fillCloseValues"));
        QVERIFY(fill->isEnabled());  // Choosing

        // Empty chosen cells: no question.
        bool asked = false;
        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(field("edOutput22")->text(), QString());  // pair 1: no value
        QCOMPARE(field("edOutput23")->text(), QStringLiteral("5,86"));
        QCOMPARE(field("edOutput66")->text(), QStringLiteral("2"));  // within the readings' digits
        QCOMPARE(field("edOutput67")->text(), QStringLiteral("1,6"));
        QCOMPARE(field("edOutput85")->text(), QStringLiteral("1,4545"));

        // Now they hold text: asked, and "Отмена" changes nothing.
        type(field("edOutput22"), "1");
        nextBox_.answer(QStringLiteral("Отмена"), asked);
        QTest::mouseClick(fill, Qt::LeftButton);
        QVERIFY(asked);
        QCOMPARE(field("edOutput22")->text(), QStringLiteral("1"));
        asked = false;
        nextBox_.answer(QStringLiteral("Заменить"), asked);
        QTest::mouseClick(fill, Qt::LeftButton);
        QVERIFY(asked);
        QCOMPARE(field("edOutput22")->text(), QString());

        // "Далее" takes the filled values as typed ones.
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun2")), Qt::LeftButton);
        settle();
        QVERIFY(!field("edOutput43")->text().isEmpty());
        QVERIFY(!fill->isEnabled());  // no longer Choosing
    }

    void copyPutsATabSeparatedAndAnHtmlTable()
    {
        AnalysisWindow* window = openWindow();
        auto* copy = window->findChild<QPushButton*>(QStringLiteral("copyResults"));
        auto* pdf = window->findChild<QPushButton*>(QStringLiteral("savePdf"));
        QVERIFY(!copy->isEnabled());  // nothing to copy without a fit
        QVERIFY(!pdf->isEnabled());
        typeSevenReadings();
        QVERIFY(copy->isEnabled());
        QVERIFY(pdf->isEnabled());
        waitForMonteCarlo(window);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        const QStringList lines = data->text().split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("Показания приборов"));
        QCOMPARE(lines[1], QStringLiteral("№\tU, В\tI, А"));
        QCOMPARE(lines[2],
                 QStringLiteral("1\t%1\t%2").arg(QString::fromUtf8(voltages[0]), QString::fromUtf8(currents[0])));
        QVERIFY(lines.contains(QStringLiteral("Приборы")));
        QVERIFY(lines.contains(QStringLiteral("вольтметр\t\t\tне задан")));
        const qsizetype results = lines.indexOf(QStringLiteral("Результаты"));
        QVERIFY(results > 0);
        QCOMPARE(lines[results + 1], QStringLiteral("величина\tзначение\tинтервал охвата, P = 0,95\tu_A\tu от "
                                                    "разрешения\tu от приборов\tu\tν_eff\tкоэффициент охвата k"));
        QCOMPARE(lines[results + 2],
                 QStringLiteral("E, В\t5,849 ± 0,009\t[5,840; 5,858]\t0,0026\t0,0026\t—\t0,0037\t19\t2,089"));
        QVERIFY(lines.contains(QStringLiteral("корреляция E и r: 0,65")));
        QVERIFY(data->hasHtml());
        QVERIFY(data->html().startsWith(QStringLiteral("<h3>Показания приборов</h3>")));
        QVERIFY(data->html().contains(QStringLiteral("<td>5,849 ± 0,009</td>")));

        // The header goes first once the student fills it in.
        window->findChild<QLineEdit*>(QStringLiteral("student"))->setText(QStringLiteral("Иванов И. <ИВТ>"));
        copy->click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("студент\tИванов И. <ИВТ>\n")));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("Иванов И. &lt;ИВТ&gt;")));

        // With text selected in a meter field Ctrl+C copies that text.
        QLineEdit* range = meter(window, "voltmeterRange");
        range->setText(QStringLiteral("6"));
        range->setFocus();
        range->selectAll();
        QTest::keyClick(range, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6"));
        // Without a selection there, the results again.
        range->deselect();
        QTest::keyClick(range, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("студент")));
    }

    void pdfReportIsAnA4PageWithTheResults()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("отчет.pdf"));
        QVERIFY(window->savePdf(pdf).saved());

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));  // A4 in points

        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), pdf, folder.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QDir dir(folder.path());
        const QStringList pages = dir.entryList({QStringLiteral("page*.png")});
        QCOMPARE(pages.size(), 1);
        const QImage page(dir.filePath(pages[0]));
        QVERIFY(!page.isNull());
        QCOMPARE(qRound(double(page.height()) / page.width() * 100), qRound(297.0 / 210 * 100));
        const int ink = testing_support::darkPixels(page, 128);
        QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
    }

    void pdfReportThatCannotBeWrittenSaysWhyAndLeavesNoFile()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        QTemporaryDir folder;
        const QString pipe = folder.filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const struct {
            QString path;
            QString why;
        } cases[] = {
            {folder.filePath(QStringLiteral("no/such/folder/report.pdf")),
             QString::fromLocal8Bit(std::strerror(ENOENT))},
            {QStringLiteral("/proc/report.pdf"), QString::fromLocal8Bit(std::strerror(ENOENT))},
            // Neither opened: a pipe would hold the window until a reader came.
            {QStringLiteral("/dev/full"), QStringLiteral("это не обычный файл")},
            {pipe, QStringLiteral("это не обычный файл")},
        };
        for (const auto& c : cases) {
            const SaveResult result = window->savePdf(c.path);
            QVERIFY2(result.outcome == SaveResult::Outcome::Failed, qPrintable(c.path));
            QVERIFY2(result.failure.contains(c.why, Qt::CaseInsensitive),
                     qPrintable(c.path + QStringLiteral(": ") + result.failure));
        }
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/report.pdf")));
        QVERIFY(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
        QFile::remove(pipe);
        // Nothing but the report itself is left beside it.
        QVERIFY(window->savePdf(folder.filePath(QStringLiteral("r.pdf"))).saved());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")});
    }

    // A read-only file, or one with other hard links, is written only once
    // the user says so: replaced with its mode kept, or written in place
    // through every name; "Отмена" leaves it as it was.  PDFs alike.
    void savingOverAReadOnlyOrLinkedFileAsksFirst()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        QTemporaryDir folder;
        const QString readOnly = folder.filePath(QStringLiteral("ro.csv"));
        writeFile(readOnly, "old");
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        bool asked = false;
        nextBox_.answer(QStringLiteral("Отмена"), asked);
        QCOMPARE(windows_->readingsFile().save(readOnly, form_).outcome, SaveResult::Outcome::Declined);
        QVERIFY(asked);
        QCOMPARE(readAll(readOnly), QByteArray("old"));
        asked = false;
        nextBox_.answer(QStringLiteral("Заменить"), asked);
        QVERIFY(windows_->readingsFile().save(readOnly, form_).saved());
        QVERIFY(asked);
        QVERIFY(readAll(readOnly).contains("5,84;0,01"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(readOnly).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, 0440u);

        const QString linked = folder.filePath(QStringLiteral("a.csv"));
        const QString other = folder.filePath(QStringLiteral("b.csv"));
        writeFile(linked, "old");
        QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(other).constData()), 0);
        asked = false;
        nextBox_.answer(QStringLiteral("Записать"), asked);
        QVERIFY(windows_->readingsFile().save(linked, form_).saved());
        QVERIFY(asked);
        QVERIFY(readAll(other).contains("5,84;0,01"));

        const QString report = folder.filePath(QStringLiteral("ro.pdf"));
        writeFile(report, "old");
        QVERIFY(QFile::setPermissions(report, QFileDevice::ReadOwner));
        asked = false;
        nextBox_.answer(QStringLiteral("Заменить"), asked);
        QVERIFY(window->savePdf(report).saved());
        QVERIFY(asked);
        QVERIFY(readAll(report).startsWith("%PDF"));
    }

    // The folder a dialog offers next time is one a save went into, never
    // one where it failed.
    void aFolderIsRememberedOnlyAfterASave()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        waitForMonteCarlo(window);
        QTemporaryDir good;
        QTemporaryDir bad;
        const QString pipe = bad.filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString pdfFolder = QStringLiteral("analysisWindow/pdfFolder");
        const QString readingsFolder = QStringLiteral("readings/folder");
        // The dialog's own question whether to replace a file is answered
        // yes; the program's warning is read and closed.
        const auto saveThroughDialog = [&](const QString& path, const std::function<void()>& ask) {
            QString warned;
            QTimer::singleShot(0, [&path] { answerFileDialog(path); });
            QTimer boxes;
            connect(&boxes, &QTimer::timeout, &boxes, [&warned] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr)
                    return;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                    return;
                }
                warned = box->text();
                box->accept();
            });
            boxes.start(10);
            ask();
            return warned;
        };
        const auto pressPdf = [window] { window->findChild<QPushButton*>(QStringLiteral("savePdf"))->click(); };
        const auto pressSave = [window] { window->findChild<QPushButton*>(QStringLiteral("saveReadings"))->click(); };
        QVERIFY(saveThroughDialog(pipe, pressPdf).contains(QStringLiteral("это не обычный файл")));
        QVERIFY(!ProgramSettings().contains(pdfFolder));
        QVERIFY(saveThroughDialog(bad.filePath(QStringLiteral("pipe.pdf")), pressSave)
                    .contains(QStringLiteral("это не обычный файл")));
        QVERIFY(!ProgramSettings().contains(readingsFolder));
        QCOMPARE(saveThroughDialog(good.filePath(QStringLiteral("r.pdf")), pressPdf), QString());
        QCOMPARE(ProgramSettings().value(pdfFolder).toString(), good.path());
        QCOMPARE(saveThroughDialog(good.filePath(QStringLiteral("r.csv")), pressSave), QString());
        QCOMPARE(ProgramSettings().value(readingsFolder).toString(), good.path());
    }

    // "язык / language": the analysis window, its tables, the shared
    // commands and the main window's names speak the language chosen, at
    // once and at the next start; the designed captions stay as designed.
    void theLanguageIsChosenAndRemembered()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        auto* choice = window->findChild<QComboBox*>(QStringLiteral("language"));
        QVERIFY(choice != nullptr);
        const auto choose = [choice](int index) {
            choice->setCurrentIndex(index);
            emit choice->activated(index);
            settle();
        };
        choose(1);
        const auto restore = qScopeGuard([&] { choose(0); });
        QCOMPARE(window->windowTitle(), QStringLiteral("Analysis of the measurements"));
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("saveReadings"))->text(),
                 QStringLiteral("save readings…"));
        QCOMPARE(table("results")->horizontalHeaderItem(0)->text(), QStringLiteral("quantity"));
        QCOMPARE(cell("results", 2, 0), QStringLiteral("Isc, A"));
        QCOMPARE(field("edInput2")->accessibleName(), QStringLiteral("U, row 1"));
        QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("bbRun"))->text(), QStringLiteral("Пуск"));
        QCOMPARE(ProgramSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        choose(0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Анализ измерений"));
        QCOMPARE(cell("results", 2, 0), QStringLiteral("Iкз, А"));
        QCOMPARE(field("edInput2")->accessibleName(), QStringLiteral("U, строка 1"));
    }

    // The report header's fields refuse a paste longer than they hold, as
    // the readings' fields do, instead of cutting it short.
    void headerFieldsRefuseAPasteOverTheirLimit()
    {
        AnalysisWindow* window = openWindow();
        for (const char* name : {"student", "voltmeterClass"}) {
            auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
            edit->setText(QStringLiteral("ab"));
            edit->setFocus();
            edit->end(false);
            QGuiApplication::clipboard()->setText(QString(sideFieldLengthLimit - 1, QLatin1Char('x')));
            QToolTip::hideText();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), QStringLiteral("ab"));
            QVERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().contains(QStringLiteral("32\u00A0767")), qPrintable(QToolTip::text()));
            QGuiApplication::clipboard()->setText(QString(sideFieldLengthLimit - 2, QLatin1Char('x')));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text().size(), sideFieldLengthLimit);
            edit->clear();
        }
    }

    void pdfReportShowsEveryCellOfHugeFieldsOnAFewPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        typeSevenReadings();
        // The longest reading a field takes, typed in whole.
        field("edInput2")
            ->setText(QStringLiteral("1,47") + QString(fieldLengthLimit - 5, QLatin1Char('0')) + QStringLiteral("9"));
        const QString report = savedReportText(openWindow());
        const QString shortened = QStringLiteral("1,47") + QString(20, QLatin1Char('0')) + QStringLiteral("…") +
                                  QString(23, QLatin1Char('0')) + QStringLiteral("9 (1 048 576 знаков)");
        // pdftotext gives the no-break spaces as spaces, and the lines of a cell
        // as they wrap: compared without spaces.
        const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        QVERIFY2(unspaced(report).contains(unspaced(shortened)), qPrintable(report.left(3000)));
        QVERIFY(report.contains(QString::fromUtf8(voltages[1])));  // the next row's cell is there too
        QVERIFY(report.count(QLatin1Char('\f')) <= 3);             // pages
    }

    void pdfReportOfEveryFieldFullStaysWithinThreePages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        typeSevenReadings();
        // Every reading, every chosen value and every result 60 characters
        // long, the most a cell shows whole: numbers still, so that every
        // pair is there too.
        const auto padded = [](const QString& number) {
            return number + QString(60 - number.size(), QLatin1Char('0'));
        };
        for (int k = 0; k < 7; ++k) {
            field(QStringLiteral("edInput%1").arg(k + 2))->setText(padded(QString::fromUtf8(voltages[k])));
            field(QStringLiteral("edInput%1").arg(k + 9))->setText(padded(QString::fromUtf8(currents[k])));
        }
        for (int n = 1; n <= 94; ++n)
            field(QStringLiteral("edOutput%1").arg(n))->setText(padded(QStringLiteral("5,8")));
        const QString report = savedReportText(openWindow());
        QVERIFY(report.contains(QStringLiteral("Метод")));  // saved and read back whole
        // Every section whole on a page: the tables of such cells take four.
        QVERIFY2(report.count(QLatin1Char('\f')) <= 4, qPrintable(QString::number(report.count(QLatin1Char('\f')))));
    }

    // Seven readings with both meters and a header: two pages, every
    // heading on the page of its table, and no table split.
    void pdfReportOfSevenReadingsIsTwoPagesOfWholeSections()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        typeSevenReadings();
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        settle();
        AnalysisWindow* window = openWindow();
        setMeter(window, "voltmeterClass", QStringLiteral("1,5"));
        setMeter(window, "voltmeterRange", QStringLiteral("6"));
        setMeter(window, "ammeterClass", QStringLiteral("2,5"));
        setMeter(window, "ammeterRange", QStringLiteral("0,6"));
        window->findChild<QLineEdit*>(QStringLiteral("student"))->setText(QStringLiteral("Иванов Иван"));
        window->findChild<QLineEdit*>(QStringLiteral("group"))->setText(QStringLiteral("ФИ-21"));
        window->findChild<QLineEdit*>(QStringLiteral("work"))->setText(QStringLiteral("ЛР 3"));
        // The whole cycle: every close value chosen, and "Далее" pressed.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("fillCloseValues")), Qt::LeftButton);
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun2")), Qt::LeftButton);
        settle();
        QVERIFY(!field("edOutput43")->text().isEmpty());
        const QString report = savedReportText(window);
        const QStringList pages = report.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() <= 2, qPrintable(QString::number(pages.size())));
        QVERIFY(pages[0].contains(QStringLiteral("Иванов Иван")));
        const auto pageOf = [&pages](const QString& text) {
            for (qsizetype p = 0; p < pages.size(); ++p)
                if (pages[p].contains(text))
                    return p;
            return qsizetype{-1};
        };
        QVERIFY(pageOf(QStringLiteral("Пары измерений")) >= 0);
        QCOMPARE(pageOf(QStringLiteral("6–7")), pageOf(QStringLiteral("Пары измерений")));
        QCOMPARE(pageOf(QStringLiteral("Pmax, Вт")), pageOf(QStringLiteral("Результаты")));
        QCOMPARE(pageOf(QStringLiteral("амперметр")), pageOf(QStringLiteral("Приборы")));
        QVERIFY(pageOf(QStringLiteral("КПД, %")) >= 0);
        QVERIFY(pageOf(QStringLiteral("Метод")) >= 0);
        QCOMPARE(pageOf(QStringLiteral("стр. 2 из 2")), qsizetype{1});
        // Units stay with their numbers: pdftotext gives no-break spaces as
        // spaces, and a range and its unit on one line.
        QVERIFY(report.contains(QStringLiteral("0,6 А")) || report.contains(QStringLiteral("0,6\u00a0А")));
        QVERIFY(report.contains(QStringLiteral("Монте-Карло")));
    }

    // "сохранить таблицу…": the workbook of the work as the window holds
    // it, read back by openpyxl: the student, and U₁ as the number typed,
    // in a format that shows its digits.
    void workbookHoldsTheWorkAsNumbers()
    {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            QSKIP("python3-openpyxl is not installed");
        typeSevenReadings();
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        settle();
        AnalysisWindow* window = openWindow();
        window->findChild<QLineEdit*>(QStringLiteral("student"))->setText(QStringLiteral("Иванов Иван"));
        auto* button = window->findChild<QPushButton*>(QStringLiteral("saveWorkbook"));
        QVERIFY(button != nullptr && button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("сохранить таблицу…"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("w.xlsx"));
        QVERIFY(window->saveWorkbook(path).saved());
        // Every number cell of every sheet as the file holds it: a number
        // with a decimal point, whatever the locale the window runs in (the
        // ctest entry ..._under_russian_locale runs this under ru_RU).
        QProcess read;
        read.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import openpyxl, re, sys, zipfile\n"
                            "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                            "    sheets = [n for n in z.namelist() if n.startswith('xl/worksheets/')]\n"
                            "    values = [v for n in sheets for v in re.findall(rb'<v>([^<]*)</v>', z.read(n))]\n"
                            "bad = [v for v in values if not re.fullmatch(rb'-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?', v)]\n"
                            "book = openpyxl.load_workbook(sys.argv[1])\n"
                            "rows = list(book['Работа'].iter_rows())\n"
                            "row = next(r for r in rows if r[0].value == 1)\n"
                            "pair = next(r for r in book['Пары'].iter_rows() if r[0].value == '1–3')\n"
                            "print(rows[0][1].value, row[1].value, row[1].number_format, row[2].value, "
                            "pair[1].value, pair[2].value, len(values) > 40, bad)"),
             path});
        QVERIFY(read.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(read.readAllStandardOutput()).trimmed(),
                 QStringLiteral("Иванов Иван 5.84 0.00 0.01 5.86 2 True []"));
    }

    // The entry that runs the workbook's test under a Russian locale asks
    // for it by LC_ALL: the test above would prove nothing if the locale
    // were missing and the C library stayed with its point.
    void theLocaleAskedForIsTheOneInUse()
    {
        const QByteArray asked = qgetenv("LC_ALL");
        if (!asked.startsWith("ru_RU"))
            QSKIP("run without a Russian LC_ALL");
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
    }

    void readingsOfAnySizeNeitherHangNorAbort_data()
    {
        QTest::addColumn<QStringList>("readings");  // count, then U and I of each row
        QTest::addColumn<QStringList>("meters");    // class and range of each meter
        QTest::addColumn<QString>("mainPlot");      // what the main window's plot says
        QTest::addColumn<QString>("analysisPlot");
        const QString tooLarge = QStringLiteral("значения слишком велики для графика");
        const QString tooClose = QStringLiteral("различия значений слишком малы для графика");
        const QStringList noMeters{QString(), QString(), QString(), QString()};
        QTest::newRow("a span beyond the doubles")
            << QStringList{"2", "1e308", "0,1", "1", "0,2"} << noMeters << tooLarge << tooLarge;
        QTest::newRow("readings of ±1,7e308")
            << QStringList{"2", "1,7e308", "0,1", "-1,7e308", "0,2"} << noMeters << tooLarge << tooLarge;
        QTest::newRow("denormal currents")
            << QStringList{"2", "1", "5e-324", "2", "1e-323"} << noMeters << tooLarge << tooLarge;
        // No meter's class: it counts as unset, and the plot shows the data.
        QTest::newRow("a voltmeter of class 1e308")
            << QStringList{"2", "1,4", "0,2", "1,2", "0,4"} << QStringList{"1e308", "100", QString(), QString()}
            << QString() << QString();
        QTest::newRow("a residual of 2^49 V and more")
            << QStringList{"3", "1e15", "0,1", "0", "0,2", "1e15", "0,3"} << QStringList{"1", "1", QString(), QString()}
            << tooLarge << tooLarge;
        QTest::newRow("a voltmeter of class 1e-60")
            << QStringList{"2", "1,4", "0,2", "1,2", "0,4"} << QStringList{"1e-60", "2", QString(), QString()}
            << QString() << QString();
        QTest::newRow("readings of 1e-300 V")
            << QStringList{"2", "1e-300", "0,1", "2e-300", "0,2"} << noMeters << tooClose << tooClose;
    }

    void readingsOfAnySizeNeitherHangNorAbort()
    {
        QFETCH(QStringList, readings);
        QFETCH(QStringList, meters);
        QFETCH(QString, mainPlot);
        QFETCH(QString, analysisPlot);
        const auto said = [](const PlotWidget* plot) {
            return plot->plot().notPlaced ? QString::fromStdString(*plot->plot().notPlaced) : QString();
        };
        type(field("edInput1"), readings[0]);
        const int rows = readings[0].toInt();
        for (int k = 0; k < rows; ++k) {
            type(field(QStringLiteral("edInput%1").arg(k + 2)), readings[1 + 2 * k]);
            type(field(QStringLiteral("edInput%1").arg(k + 9)), readings[2 + 2 * k]);
        }
        auto* plot = form_->findChild<PlotWidget*>(QStringLiteral("plot"));
        QVERIFY(plot->plot().hasFit);
        QCOMPARE(said(plot), mainPlot);
        QVERIFY(!plot->grab().isNull());  // and it paints

        AnalysisWindow* window = openWindow();
        const char* meterNames[] = {"voltmeterClass", "voltmeterRange", "ammeterClass", "ammeterRange"};
        for (int j = 0; j < 4; ++j)
            setMeter(window, meterNames[j], meters[j]);
        auto* large = window->findChild<PlotWidget*>();
        QCOMPARE(said(large), analysisPlot);
        QVERIFY(!window->grab().isNull());
        for (const char* name : {"results", "readings"}) {
            for (int row = 0; row < table(name)->rowCount(); ++row)
                for (int column = 0; column < table(name)->columnCount(); ++column)
                    QVERIFY2(cell(name, row, column).size() <= 40, qPrintable(cell(name, row, column)));
        }
    }

    // Five readings, the fourth 0,08 V off the line of the others.
    void aStrayReadingIsMarkedAndCanBeLeftOut()
    {
        const char* stray[][2] = {
            {"1,470", "0,10"}, {"1,440", "0,20"}, {"1,410", "0,30"}, {"1,300", "0,40"}, {"1,350", "0,50"}};
        type(field("edInput1"), "5");
        for (int k = 0; k < 5; ++k) {
            type(field(QStringLiteral("edInput%1").arg(k + 2)), stray[k][0]);
            type(field(QStringLiteral("edInput%1").arg(k + 9)), stray[k][1]);
        }
        AnalysisWindow* window = openWindow();
        auto* readings = window->findChild<ReadingsView*>(QStringLiteral("readings"));
        QCOMPARE(readings->rowCount(), 5);
        QCOMPARE(readings->item(3, 1)->foreground().color(), QColor(Qt::red));
        QVERIFY(readings->item(3, 1)->toolTip().contains(QStringLiteral("возможный промах")));
        QCOMPARE(readings->item(0, 2)->toolTip(), QStringLiteral("цена последней цифры: U 0,001 В, I 0,01 А"));
        QVERIFY(readings->item(0, 0)
                    ->data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith(QStringLiteral("показание 1, в расчёте")));
        QCOMPARE(cell("results", 5, 1), QStringLiteral("5"));
        auto* plot = window->findChild<PlotWidget*>();
        QVERIFY(plot->plot().points[3].suspect);

        // Space on its row leaves it out: the fit, the plot and the box follow.
        readings->setFocus();
        readings->setCurrentCell(3, 2);
        QTest::keyClick(readings, Qt::Key_Space);
        settle();
        QCOMPARE(readings->item(3, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(cell("results", 5, 1), QStringLiteral("4"));
        QCOMPARE(cell("readings", 3, 4), QStringLiteral("—"));  // no t out of the fit
        QVERIFY(!plot->plot().points[3].included);
        QVERIFY(readings->item(3, 0)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("не в расчёте")));
        QCOMPARE(field("edInput5")->text(), QStringLiteral("1,300"));  // the main window keeps it
        // Its plot follows: the reading hollow, the line without it.
        QTest::qWait(0);
        auto* mainPlot = form_->findChild<PlotWidget*>(QStringLiteral("plot"));
        QVERIFY(!mainPlot->plot().points[3].included);
        QCOMPARE(mainPlot->plot().E, plot->plot().E);
        QCOMPARE(mainPlot->plot().r, plot->plot().r);

        // A click on the box takes it back in.
        readings->item(3, 0)->setCheckState(Qt::Checked);
        settle();
        QCOMPARE(cell("results", 5, 1), QStringLiteral("5"));

        // Left out again, then a new count takes every reading in.
        QTest::keyClick(readings, Qt::Key_Space);
        settle();
        QCOMPARE(cell("results", 5, 1), QStringLiteral("4"));
        type(field("edInput1"), "4");
        QCOMPARE(readings->rowCount(), 4);
        QCOMPARE(readings->item(3, 0)->checkState(), Qt::Checked);
        QCOMPARE(cell("results", 5, 1), QStringLiteral("4"));
    }

    void pairsThatNoLongerMatchTheReadingsAreSaid()
    {
        typeSevenReadings();
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        settle();
        AnalysisWindow* window = openWindow();
        auto* fill = window->findChild<QPushButton*>(QStringLiteral("fillCloseValues"));
        auto* stale = window->findChild<QLabel*>(QStringLiteral("stalePairs"));
        QVERIFY(fill->isEnabled());
        QVERIFY(stale->isHidden());

        type(field("edInput2"), "5,94");
        QVERIFY(!stale->isHidden());
        QVERIFY(!fill->isEnabled());
        // Its pairs in the window are those of the new readings all the same.
        QCOMPARE(cell("pairs", 0, 2), QString());

        type(field("edInput2"), QString::fromUtf8(voltages[0]));
        QVERIFY(stale->isHidden());
        QVERIFY(fill->isEnabled());
    }

    void meterFieldsSayWhyTheyDoNotCount_data()
    {
        QTest::addColumn<QString>("accuracyClass");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a number") << "abc"
                                      << "6"
                                      << "вольтметр: класс точности не число — не учитывается";
        QTest::newRow("a point under a comma") << "1.5"
                                               << "6"
                                               << "вольтметр: класс точности не число — не учитывается";
        QTest::newRow("negative") << "-1"
                                  << "6"
                                  << "вольтметр: класс точности -1 % не больше 0 — не учитывается";
        QTest::newRow("zero") << "0"
                              << "6"
                              << "вольтметр: класс точности 0 % не больше 0 — не учитывается";
        QTest::newRow("no range") << "1,5"
                                  << ""
                                  << "вольтметр: не задан предел — не учитывается";
        QTest::newRow("range below a reading") << "1,5"
                                               << "0,5"
                                               << "вольтметр: предел 0,5 В меньше показания 5,84 В — не учитывается";
        QTest::newRow("outside the series")
            << "3"
            << "6"
            << "вольтметр: класс точности 3 % не из ряда 0,05; 0,1; 0,2; 0,5; 1; 1,5; 2,5; 4";
        QTest::newRow("as it should be") << "1,5"
                                         << "6"
                                         << "";
    }

    void meterFieldsSayWhyTheyDoNotCount()
    {
        QFETCH(QString, accuracyClass);
        QFETCH(QString, range);
        QFETCH(QString, reason);
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        setMeter(window, "voltmeterClass", accuracyClass);
        setMeter(window, "voltmeterRange", range);
        auto* reasons = window->findChild<QLabel*>(QStringLiteral("meterReasons"));
        QCOMPARE(reasons->text(), reason);
        QCOMPARE(reasons->isHidden(), reason.isEmpty());
        QCOMPARE(meter(window, "voltmeterClass")->toolTip(), reason);
        QCOMPARE(meter(window, "voltmeterRange")->toolTip(), reason);
        QVERIFY(meter(window, "ammeterClass")->toolTip().isEmpty());
    }

    // The meters and the header are there again in the next run, and the
    // window where it was.
    void metersHeaderAndPlaceAreRemembered()
    {
        AnalysisWindow* window = openWindow();
        setMeter(window, "voltmeterClass", QStringLiteral("1,5"));
        setMeter(window, "ammeterRange", QStringLiteral("2"));
        window->findChild<QLineEdit*>(QStringLiteral("group"))->setText(QStringLiteral("ФИ-21"));
        window->setGeometry(QRect(40, 50, 900, 820));
        window->close();
        const QRect closedAt = window->geometry();
        windows_.reset();
        form_ = nullptr;

        openMainWindow();
        AnalysisWindow* again = openWindow();
        QCOMPARE(meter(again, "voltmeterClass")->text(), QStringLiteral("1,5"));
        QCOMPARE(meter(again, "ammeterRange")->text(), QStringLiteral("2"));
        QCOMPARE(meter(again, "voltmeterRange")->text(), QString());
        QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("group"))->text(), QStringLiteral("ФИ-21"));
        QCOMPARE(again->geometry(), closedAt);
    }

    // A name put into the field on two lines: the field, the settings, the
    // last session and a save keep it on one, so that every file saved with
    // it opens, in this run and the next.
    void aNameOnTwoLinesIsKeptOnOne()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        auto* student = window->findChild<QLineEdit*>(QStringLiteral("student"));
        // Qt's own paste and typing turn a break into a space; a text set
        // whole keeps it.
        student->setText(QStringLiteral("Иванов\nИ. И."));
        settle();
        QCOMPARE(student->text(), QStringLiteral("Иванов И. И."));
        QCOMPARE(ProgramSettings().value(QStringLiteral("report/student")).toString(), QStringLiteral("Иванов И. И."));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("r.csv"));
        QVERIFY(windows_->readingsFile().save(path, form_).saved());
        QVERIFY(windows_->readingsFile().lastSession().keepNow());
        for (const QString& file : {path, *windows_->readingsFile().lastSession().file()}) {
            QCOMPARE(windows_->readingsFile().open(file), std::nullopt);
            settle();
            QCOMPARE(student->text(), QStringLiteral("Иванов И. И."));
        }
        // Settings an earlier run kept with the break read as one line.
        ProgramSettings().setValue(QStringLiteral("report/student"), QStringLiteral("Петров\r\nП. П."));
        window->close();
        windows_.reset();
        form_ = nullptr;
        openMainWindow();
        QCOMPARE(openWindow()->findChild<QLineEdit*>(QStringLiteral("student"))->text(),
                 QStringLiteral("Петров П. П."));
    }

    // Each state of a lab work (tests/view_states) typed into the real
    // windows as a user would, in the language of its view: once the Monte
    // Carlo has come, the analysis window shows what calc-script's view of
    // the same state says, cell by cell and line by line, and its commands
    // can be used where the view says.
    void viewStatesShowAsCalcScriptsView_data()
    {
        QTest::addColumn<QString>("state");
        for (const QFileInfo& file : QDir(QStringLiteral(VIEW_STATES)).entryInfoList({QStringLiteral("*.txt")}))
            QTest::newRow(qPrintable(file.baseName())) << file.filePath();
    }
    void viewStatesShowAsCalcScriptsView()
    {
        QFETCH(QString, state);
        QProcess calcScript;
        calcScript.start(QStringLiteral(CALC_SCRIPT), {state});
        QVERIFY(calcScript.waitForFinished(120000));
        QJsonObject view;
        for (const QByteArray& line : calcScript.readAllStandardOutput().split('\n'))
            if (line.startsWith("view "))
                view = QJsonDocument::fromJson(line.mid(5)).object();
        QVERIFY(!view.isEmpty());
        // The windows of the program, its Monte Carlo as calc-script runs it.
        windows_.reset();
        Language::choose(*calc::text::languageNamed(view[QStringLiteral("language")].toString().toStdString()));
        const auto restoreLanguage = qScopeGuard([] { Language::choose(calc::text::Language::Russian); });
        windows_ = std::make_unique<LabWindows>(
            std::make_unique<TForm1>([] { return QLocale(QLocale::Russian, QLocale::Russia); }));
        form_ = &windows_->form();
        form_->show();
        AnalysisWindow* window = openWindow();
        replayState(window, state);
        waitForMonteCarlo(window);
        settle();

        const auto strings = [](const QJsonValue& value) {
            QStringList out;
            for (const QJsonValue& item : value.toArray())
                out << item.toString();
            return out;
        };
        const QJsonObject results = view[QStringLiteral("results")].toObject();
        QTableWidget* shown = table("results");
        QStringList columns;
        for (int c = 0; c < shown->columnCount(); ++c)
            columns << shown->horizontalHeaderItem(c)->text();
        QCOMPARE(columns, strings(results[QStringLiteral("columns")]));
        const QJsonArray rows = results[QStringLiteral("rows")].toArray();
        QCOMPARE(shown->rowCount(), rows.size());
        // The table has no scroll bar: every row stands in it whole.
        QVERIFY2(shown->verticalHeader()->length() <= shown->viewport()->height(),
                 qPrintable(QStringLiteral("rows of %1 px in %2 px")
                                .arg(shown->verticalHeader()->length())
                                .arg(shown->viewport()->height())));
        for (int r = 0; r < shown->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < shown->columnCount(); ++c)
                cells << cell("results", r, c);
            // R² and the points fill their first cells only.
            while (!cells.isEmpty() && cells.back().isEmpty())
                cells.removeLast();
            QCOMPARE(cells, strings(rows[r].toObject()[QStringLiteral("cells")]));
        }
        QStringList notes;
        for (const QJsonValue& note : view[QStringLiteral("notes")].toArray())
            notes << note.toObject()[QStringLiteral("text")].toString();
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("resultNotes"))->text(), notes.join(QLatin1Char('\n')));
        const QJsonObject meters = view[QStringLiteral("meters")].toObject();
        QStringList meterLines;
        for (const char* meter : {"V", "A"})
            if (const QString line = meters[QLatin1String(meter)].toObject()[QStringLiteral("line")].toString();
                !line.isEmpty())
                meterLines << line;
        auto* reasons = window->findChild<QLabel*>(QStringLiteral("meterReasons"));
        QCOMPARE(reasons->isVisibleTo(window) ? reasons->text() : QString(), meterLines.join(QLatin1Char('\n')));
        auto* stale = window->findChild<QLabel*>(QStringLiteral("stalePairs"));
        QCOMPARE(stale->isVisibleTo(window) ? stale->text() : QString(), view[QStringLiteral("stalePairs")].toString());
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("monteCarloState"))->text(),
                 view[QStringLiteral("monteCarlo")].toString());
        const QJsonObject commands = view[QStringLiteral("commands")].toObject();
        const auto button = [window](const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); };
        QCOMPARE(button("copyResults")->isEnabled(), commands[QStringLiteral("copy")].toBool());
        QCOMPARE(button("savePdf")->isEnabled(), commands[QStringLiteral("print")].toBool());
        QCOMPARE(button("saveWorkbook")->isEnabled(), commands[QStringLiteral("saveWorkbook")].toBool());
        QCOMPARE(button("recompute")->isVisibleTo(window), commands[QStringLiteral("recompute")].toBool());
        QCOMPARE(button("fillCloseValues")->isEnabled(), commands[QStringLiteral("fillClose")].toBool());
    }

    // A digital multimeter: its kind shows its own two fields, hides the
    // class's (keeping what they hold), counts in the analysis and is there
    // again in the next run.
    void aDigitalMeterHasItsOwnFieldsAndIsRemembered()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        auto* kind = window->findChild<QComboBox*>(QStringLiteral("voltmeterKind"));
        QVERIFY(kind != nullptr);
        QCOMPARE(kind->currentText(), QStringLiteral("класс точности"));
        QVERIFY(meter(window, "voltmeterClass")->isVisible());
        QVERIFY(!meter(window, "voltmeterPercent")->isVisible());
        setMeter(window, "voltmeterClass", QStringLiteral("1,5"));
        kind->setCurrentIndex(1);
        settle();
        QCOMPARE(kind->currentText(), QStringLiteral("цифровой"));
        QVERIFY(!meter(window, "voltmeterClass")->isVisible());
        QVERIFY(meter(window, "voltmeterPercent")->isVisible());
        QVERIFY(meter(window, "voltmeterDigits")->isVisible());
        QCOMPARE(cell("results", 0, 5), QStringLiteral("—"));  // no meter counts yet
        setMeter(window, "voltmeterPercent", QStringLiteral("0,5"));
        setMeter(window, "voltmeterDigits", QStringLiteral("2"));
        // Its scale error alone, 0,5 % of E ≈ 5,85 V, gives E a part of its
        // own.
        QVERIFY(cell("results", 0, 5) != QStringLiteral("—"));
        QCOMPARE(meter(window, "voltmeterClass")->text(), QStringLiteral("1,5"));
        setMeter(window, "voltmeterDigits", QStringLiteral("2,5"));
        QVERIFY(!meter(window, "voltmeterDigits")->styleSheet().isEmpty());
        QVERIFY(meter(window, "voltmeterDigits")->toolTip().contains(QStringLiteral("не целое")));
        setMeter(window, "voltmeterDigits", QStringLiteral("2"));
        window->close();
        windows_.reset();
        form_ = nullptr;

        openMainWindow();
        AnalysisWindow* again = openWindow();
        QCOMPARE(again->findChild<QComboBox*>(QStringLiteral("voltmeterKind"))->currentIndex(), 1);
        QCOMPARE(meter(again, "voltmeterPercent")->text(), QStringLiteral("0,5"));
        QCOMPARE(meter(again, "voltmeterDigits")->text(), QStringLiteral("2"));
        QCOMPARE(meter(again, "voltmeterClass")->text(), QStringLiteral("1,5"));
        QCOMPARE(again->findChild<QComboBox*>(QStringLiteral("ammeterKind"))->currentIndex(), 0);
    }

    // At its smallest the window still shows every field wide enough for a
    // number and every button's text whole.
    void smallestWindowKeepsFieldsUsable()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        window->resize(window->minimumSizeHint());
        QTest::qWait(0);
        const int number = window->fontMetrics().horizontalAdvance(QStringLiteral("0000,000"));
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            QVERIFY2(edit->width() >= number, qPrintable(edit->objectName() + QString::number(edit->width())));
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        QVERIFY(window->findChild<PlotWidget*>()->width() >= 360);
    }

    void escapeClosesAndEnterPressesTheFocusedButton()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        auto* copy = window->findChild<QPushButton*>(QStringLiteral("copyResults"));
        QGuiApplication::clipboard()->clear();
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Return);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Результаты")));

        // Every control is reached with Tab.
        QSet<QWidget*> reached;
        meter(window, "voltmeterClass")->setFocus();
        for (int step = 0; step < 30; ++step) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (const char* name : {"voltmeterClass", "voltmeterRange", "ammeterKind", "ammeterClass", "ammeterRange",
                                 "student", "group", "work", "copyResults", "savePdf", "readings", "voltmeterKind"})
            QVERIFY2(reached.contains(window->findChild<QWidget*>(QString::fromLatin1(name))), name);

        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Saved and opened again: the readings as typed, the meters and the
    // reading left out, typed back in through the handlers after Clear.
    void readingsFileKeepsTheReadingsTheMetersAndWhatWasLeftOut()
    {
        typeSevenReadings();
        AnalysisWindow* window = openWindow();
        setMeter(window, "voltmeterClass", QStringLiteral("1,5"));
        setMeter(window, "voltmeterRange", QStringLiteral("6"));
        auto* readings = window->findChild<ReadingsView*>(QStringLiteral("readings"));
        readings->item(2, 0)->setCheckState(Qt::Unchecked);
        settle();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("показания.csv"));
        QVERIFY(windows_->readingsFile().save(path, form_).saved());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray raw = saved.readAll();
        QVERIFY(raw.startsWith("\xEF\xBB\xBF"));  // the byte order mark
        const QString bytes = QString::fromUtf8(raw.mid(3));
        QVERIFY2(
            bytes.startsWith(QStringLiteral("U, В;I, А;разр. U, В;разр. I, А;в расчёте\r\n5,84;0,01;0,01;0,01;да\r\n")),
            qPrintable(bytes));
        QVERIFY(bytes.contains(QStringLiteral("5,80;0,03;0,01;0,01;нет\r\n")));
        QVERIFY(bytes.contains(QStringLiteral("вольтметр;класс;1,5;6\r\n")));

        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        setMeter(window, "voltmeterClass", QString());
        settle();
        QCOMPARE(windows_->readingsFile().open(path), std::nullopt);
        settle();
        QCOMPARE(field("edInput1")->text(), QStringLiteral("7"));
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(field(QStringLiteral("edInput%1").arg(k + 2))->text(), QString::fromUtf8(voltages[k]));
            QCOMPARE(field(QStringLiteral("edInput%1").arg(k + 9))->text(), QString::fromUtf8(currents[k]));
        }
        QCOMPARE(meter(window, "voltmeterClass")->text(), QStringLiteral("1,5"));
        QCOMPARE(readings->item(2, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(cell("results", 5, 1), QStringLiteral("6"));
        QVERIFY(form_->findChild<QPushButton*>(QStringLiteral("bbRun"))->isEnabled());  // the entry stage
        // Saved with today's date, which the header shows again.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("date"))->text(),
                 QString::fromStdString(calc::report::todayIso()));

        // Another student's file without a header or meters: its header is
        // empty, the meters typed stay, and both are said.
        window->findChild<QLineEdit*>(QStringLiteral("student"))->setText(QStringLiteral("Иванов И."));
        settle();
        const QString bare = folder.filePath(QStringLiteral("чужой.csv"));
        writeFile(bare, "U;I\n1,5;0,1\n1,4;0,3\n");
        QCOMPARE(windows_->readingsFile().open(bare), std::nullopt);
        settle();
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("student"))->text(), QString());
        QCOMPARE(meter(window, "voltmeterClass")->text(), QStringLiteral("1,5"));
        auto* headerNote = window->findChild<QLabel*>(QStringLiteral("headerNote"));
        auto* meterNote = window->findChild<QLabel*>(QStringLiteral("meterNote"));
        QVERIFY(headerNote->isVisible() && headerNote->text().contains(QStringLiteral("нет заголовка")));
        QVERIFY(meterNote->isVisible() && meterNote->text().contains(QStringLiteral("нет приборов")));
        // Typing into the fields ends what the file said of them.
        window->findChild<QLineEdit*>(QStringLiteral("student"))->setText(QStringLiteral("Петров П."));
        setMeter(window, "voltmeterRange", QStringLiteral("3"));
        QVERIFY(!headerNote->isVisible() && !meterNote->isVisible());
    }

    // A file dropped on the window replaces what is typed only when the
    // user says so; one that cannot be read changes nothing and says why.
    void openingAsksFirstAndARefusedFileChangesNothing()
    {
        QTemporaryDir folder;
        const QString good = folder.filePath(QStringLiteral("good.csv"));
        const QString eight = folder.filePath(QStringLiteral("eight.csv"));
        {
            QFile file(good);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("U;I\n1,47;0,10\n1,43;0,25\n");
            QFile many(eight);
            QVERIFY(many.open(QIODevice::WriteOnly));
            for (int k = 0; k < 8; ++k)
                many.write("1,4;0,1\n");
        }
        type(field("edInput1"), "3");
        type(field("edInput2"), "9");
        const auto drop = [this](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QVERIFY(windows_->readingsFile().openDropped(form_, &data));
            settle();
        };
        bool asked = false;
        nextBox_.answer(QStringLiteral("Отмена"), asked);
        drop(good);
        QVERIFY(asked);
        QCOMPARE(field("edInput1")->text(), QStringLiteral("3"));

        asked = false;
        nextBox_.answer(QStringLiteral("Заменить"), asked);
        drop(good);
        QVERIFY(asked);
        QCOMPARE(field("edInput1")->text(), QStringLiteral("2"));
        QCOMPARE(field("edInput3")->text(), QStringLiteral("1,43"));

        // Refused: the box names the line, after the question.
        QString said;
        nextBox_.whenOpen([this, &said](QMessageBox& box) {
            if (box.text().startsWith(QStringLiteral("Заменить"))) {
                for (QAbstractButton* button : box.buttons())
                    if (button->text() == QStringLiteral("Заменить")) {
                        nextBox_.whenOpen([&said](QMessageBox& warning) {
                            said = warning.text();
                            warning.accept();
                        });
                        button->click();
                    }
            }
        });
        drop(eight);
        QVERIFY2(said.contains(QStringLiteral("строка 8: больше 7 показаний")), qPrintable(said));
        QCOMPARE(field("edInput1")->text(), QStringLiteral("2"));
        QCOMPARE(field("edInput3")->text(), QStringLiteral("1,43"));
    }

    // The last session is on the disk a moment after a change, and comes
    // back after Clear; Clear itself leaves it as it was.
    void lastSessionIsKeptAndComesBack()
    {
        const QString file = *windows_->readingsFile().lastSession().file();
        QFile::remove(file);  // an earlier test's
        typeSevenReadings();
        QTRY_VERIFY(QFileInfo::exists(file));
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        settle();
        QVERIFY(windows_->readingsFile().lastSession().keepNow());
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("5,84;0,01"));
        QCOMPARE(field("edInput1")->text(), QString());
        windows_->readingsFile().openLast(form_);  // nothing typed: no question
        settle();
        QCOMPARE(field("edInput1")->text(), QStringLiteral("7"));
        QCOMPARE(field("edInput8")->text(), QString::fromUtf8(voltages[6]));
    }

    // A block copied from a spreadsheet: into the count it sets the count and
    // fills the rows; one column into a U field fills that column; a block
    // that does not fit is refused and changes nothing.
    void blockPastedFromASpreadsheetFillsTheRows()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("1,47\t0,10\n1,43\t0,25\n1,38\t0,40\n"));
        field("edInput1")->setFocus();
        QTest::keyClick(field("edInput1"), Qt::Key_V, Qt::ControlModifier);
        settle();
        QCOMPARE(field("edInput1")->text(), QStringLiteral("3"));
        QCOMPARE(field("edInput2")->text(), QStringLiteral("1,47"));
        QCOMPARE(field("edInput4")->text(), QStringLiteral("1,38"));
        QCOMPARE(field("edInput11")->text(), QStringLiteral("0,40"));
        QVERIFY(field("edInput4")->isEnabled());

        QGuiApplication::clipboard()->setText(QStringLiteral("1.5\n1.4\n"));
        field("edInput3")->setFocus();
        QTest::keyClick(field("edInput3"), Qt::Key_V, Qt::ControlModifier);
        settle();
        QCOMPARE(field("edInput3")->text(), QStringLiteral("1,5"));
        QCOMPARE(field("edInput4")->text(), QStringLiteral("1,4"));
        QCOMPARE(field("edInput2")->text(), QStringLiteral("1,47"));

        bool asked = false;
        nextBox_.answer(QStringLiteral("OK"), asked);
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n"));
        field("edInput3")->setFocus();
        QTest::keyClick(field("edInput3"), Qt::Key_V, Qt::ControlModifier);
        settle();
        QVERIFY(asked);  // the box said why
        QCOMPARE(field("edInput3")->text(), QStringLiteral("1,5"));
        QCOMPARE(field("edInput4")->text(), QStringLiteral("1,4"));

        // One line is an ordinary paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        field("edInput2")->setFocus();
        field("edInput2")->selectAll();
        QTest::keyClick(field("edInput2"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field("edInput2")->text(), QStringLiteral("7"));
    }

    // A newer analysis stops the run still going: only its results come,
    // the same as a run of its own gives.
    void monteCarloReportsOnlyTheNewestAnalysis()
    {
        using testing_support::windowWith;
        const calc::NumberFormat comma{','};
        const calc::analysis::Analysis first = calc::analysis::analyze(
            windowWith("3", {{"1,5", "0,1"}, {"1,4", "0,2"}, {"1,2", "0,3"}}), comma, calc::analysis::Meters{});
        const calc::analysis::Analysis second = calc::analysis::analyze(
            windowWith("3", {{"1,55", "0,1"}, {"1,41", "0,2"}, {"1,25", "0,3"}}), comma, calc::analysis::Meters{});
        int reports = 0;
        std::optional<calc::analysis::LineMonteCarlo> last;
        MonteCarloRunner runner(nullptr,
                                [&](const std::optional<calc::analysis::LineMonteCarlo>& result) {
                                    ++reports;
                                    last = result;
                                },
                                {50000, 10000});
        runner.start(first);
        runner.start(second);
        QVERIFY(runner.running());
        QTRY_VERIFY_WITH_TIMEOUT(!runner.running(), 60000);
        QTest::qWait(20);  // a stale report, were one posted, would come by now
        QCOMPARE(reports, 1);
        const auto alone = calc::analysis::lineMonteCarlo(second, 50000, 10000);
        QVERIFY(last && alone);
        using calc::analysis::Quantity;
        QCOMPARE(static_cast<double>(last->of(Quantity::E)->result.low),
                 static_cast<double>(alone->of(Quantity::E)->result.low));
        QCOMPARE(last->trials, alone->trials);
    }

    void classFieldsOfferTheStandardSeries()
    {
        AnalysisWindow* window = openWindow();
        for (const char* name : {"voltmeterClass", "ammeterClass"}) {
            const QCompleter* completer = meter(window, name)->completer();
            QVERIFY(completer != nullptr);
            QStringList offered;
            for (int row = 0; row < completer->model()->rowCount(); ++row)
                offered << completer->model()->index(row, 0).data().toString();
            QCOMPARE(offered, (QStringList{"0,05", "0,1", "0,2", "0,5", "1", "1,5", "2,5", "4"}));
        }
        QCOMPARE(meter(window, "voltmeterRange")->completer(), nullptr);
    }

    void fieldsHaveRussianAccessibleNames()
    {
        QCOMPARE(field("edInput1")->accessibleName(), QStringLiteral("число измерений"));
        QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("Memo1"))->accessibleName(),
                 QStringLiteral("порядок работы"));
        QCOMPARE(field("edInput4")->accessibleName(), QStringLiteral("U, строка 3"));
        QCOMPARE(field("edInput11")->accessibleName(), QStringLiteral("I, строка 3"));
        QCOMPARE(field("edOutput2")->accessibleName(), QStringLiteral("ЭДС, строка 2"));
        QCOMPARE(field("edOutput94")->accessibleName(), QStringLiteral("КПД, строка 7"));
        type(field("edInput1"), "3");
        QCOMPARE(field("edOutput2")->accessibleName(), QStringLiteral("ЭДС пары 1–3"));
        QCOMPARE(field("edOutput46")->accessibleName(), QStringLiteral("сопротивление пары 2–3"));
        QCOMPARE(field("edOutput4")->accessibleName(), QStringLiteral("ЭДС, строка 4"));
    }

private:
    void openMainWindow()
    {
        // Enough trials for stable intervals, quick in a sanitizer build.
        windows_ = std::make_unique<LabWindows>(
            std::make_unique<TForm1>([] { return QLocale(QLocale::Russian, QLocale::Russia); }),
            MonteCarloLimits{50000, 10000});
        form_ = &windows_->form();
        form_->show();
        QApplication::setActiveWindow(form_);
        if (!QTest::qWaitForWindowActive(form_))
            qWarning("the main window did not become active");
    }

    QLineEdit* field(const QString& name) const
    {
        auto* edit = form_->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
        if (edit == nullptr)
            qFatal("no field %s", qPrintable(name));
        return edit;
    }
    QLineEdit* field(const char* name) const { return field(QString::fromLatin1(name)); }

    static QLineEdit* meter(AnalysisWindow* window, const char* name)
    {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // The report the window saves, as pdftotext reads it: the pages end in
    // form feeds.
    static QString savedReportText(AnalysisWindow* window)
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("r.pdf"));
        if (const SaveResult result = window->savePdf(pdf); !result.saved()) {
            qWarning("the report was not saved: %s", qPrintable(result.failure));
            return {};
        }
        QProcess text;
        // In the order it is drawn: a cell's lines stay together.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        if (!text.waitForFinished(30000))
            return {};
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Chooses `path` in the file dialog once it is open.
    static void answerFileDialog(const QString& path)
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, [path] { answerFileDialog(path); });
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    static void setMeter(AnalysisWindow* window, const char* name, const QString& text)
    {
        meter(window, name)->setText(text);
        settle();
    }

    QTableWidget* table(const char* name) const
    {
        return form_->findChild<AnalysisWindow*>()->findChild<QTableWidget*>(QString::fromLatin1(name));
    }

    QString cell(const char* tableName, int row, int column) const
    {
        const QTableWidgetItem* item = table(tableName)->item(row, column);
        return item != nullptr ? item->text() : QString();
    }

    AnalysisWindow* openWindow()
    {
        windows_->openAnalysisWindow();
        auto* window = form_->findChild<AnalysisWindow*>();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the analysis window did not become active");
        return window;
    }

    void typeSevenReadings()
    {
        type(field("edInput1"), "7");
        for (int k = 0; k < 7; ++k) {
            type(field(QStringLiteral("edInput%1").arg(k + 2)), voltages[k]);
            type(field(QStringLiteral("edInput%1").arg(k + 9)), currents[k]);
        }
    }

    static void type(QLineEdit* edit, const QString& text)
    {
        testing_support::typeInto(edit, text);
        settle();
    }

    // Until the Monte Carlo of the newest analysis has come.
    // A calc-script state's lines through the windows: its fields typed, its
    // buttons clicked, its meters set in the analysis window, "пересчитать"
    // pressed (any box it opens closed).
    void replayState(AnalysisWindow* window, const QString& path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"|(\\S+)"));
        for (const QByteArray& bytes : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(bytes);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QStringList words;
            for (auto match = quoted.globalMatch(line); match.hasNext();) {
                const auto m = match.next();
                words << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
            }
            const QString& command = words[0];
            if (command == QStringLiteral("type")) {
                if (field(words[1])->isEnabled())
                    type(field(words[1]), words[2]);
            } else if (command == QStringLiteral("click")) {
                QTest::mouseClick(form_->findChild<QPushButton*>(words[1]), Qt::LeftButton);
                settle();
            } else if (command == QStringLiteral("meter")) {
                const QString meter =
                    words[1] == QStringLiteral("V") ? QStringLiteral("voltmeter") : QStringLiteral("ammeter");
                const bool digital = words[2] == QStringLiteral("digital");
                window->findChild<QComboBox*>(meter + QStringLiteral("Kind"))->setCurrentIndex(digital ? 1 : 0);
                setMeter(window, qPrintable(meter + (digital ? QStringLiteral("Percent") : QStringLiteral("Class"))),
                         words[3]);
                setMeter(window, qPrintable(meter + (digital ? QStringLiteral("Digits") : QStringLiteral("Range"))),
                         words[4]);
            } else if (command == QStringLiteral("recompute")) {
                nextBox_.whenOpen([](QMessageBox& box) { box.accept(); });
                window->findChild<QPushButton*>(QStringLiteral("recompute"))->click();
                settle();
            }
        }
    }

    static void waitForMonteCarlo(AnalysisWindow* window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window->monteCarloRunning(), 60000);
    }

    QTemporaryDir userFiles_;
    std::unique_ptr<LabWindows> windows_;
    TForm1* form_ = nullptr;
    testing_support::NextModalBox nextBox_{this};
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
