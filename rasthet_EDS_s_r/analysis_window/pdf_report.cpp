// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "calc/plot/fit_plot.h"
#include "calc/report/pairs_table.h"
#include "calc/report/readings_table.h"
#include "calc/report/results_table.h"
#include "calc/report/shortened_cell.h"
#include "rasthet_EDS_s_r/analysis_window/plot_painter.h"
#include "rasthet_EDS_s_r/qt_text.h"

namespace gui {

namespace {

using calc::ControlId;
using calc::report::Table;

// A text the user typed, as a cell shows it.
std::string typed(const std::string& text) { return calc::report::shortenedCell(text); }

enum class Width {
    OfTheContent,
    // For lists of names and values: the page's width, a quarter of it for
    // the names, so that a value of a cell's 60 characters takes one line.
    NamesAndValues,
};

QString htmlOf(const Table& table, Width width = Width::OfTheContent)
{
    const bool namesAndValues = width == Width::NamesAndValues;
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"%1><tr>")
                       .arg(namesAndValues ? QStringLiteral(" width=\"100%\"") : QString());
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        html += QStringLiteral("<th%1>%2</th>")
                    .arg(namesAndValues && c == 0 ? QStringLiteral(" width=\"25%\"") : QString(),
                         qs(table.columns[c]).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const std::vector<std::string>& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(qs(cell).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString readingsSection(const calc::Controls& form, const calc::analysis::Analysis& analysis)
{
    return QStringLiteral("<h2>Показания приборов</h2>") +
           htmlOf(calc::report::readingsTable(form, analysis.measurements));
}

QString pairsSection(const calc::analysis::Analysis& analysis, const calc::NumberFormat& format)
{
    if (analysis.pairs.empty())
        return {};
    return QStringLiteral("<h2>Пары измерений</h2>") + htmlOf(calc::report::pairsTable(analysis, "да", format));
}

// What the student chose and what "Далее" computed, as the main window holds it.
QString chosenSection(const calc::Controls& form)
{
    auto texts = [&](ControlId (*cell)(int)) {
        std::vector<std::string> values;
        for (int p = 1; p <= calc::maxPairs; ++p) {
            const std::string text = form.text(cell(p));
            if (!text.empty())
                values.push_back(typed(text));
        }
        return values;
    };
    Table table{{"величина", "значение"}, {}};
    // A value a row, the name on the first: rows may go on on the next page,
    // a tall cell could not.
    auto addList = [&table](const char* name, const std::vector<std::string>& values) {
        for (std::size_t j = 0; j < values.size(); ++j)
            table.rows.push_back({j == 0 ? name : "", values[j]});
    };
    addList("близкие значения ЭДС, В", texts(calc::chosenEmfCell));
    addList("близкие значения r, Ом", texts(calc::chosenResistanceCell));
    const struct {
        ControlId id;
        const char* name;
    } singles[] = {{calc::averageEmfField(), "среднее ЭДС, В"},
                   {calc::averageResistanceField(), "среднее r, Ом"},
                   {calc::shortCircuitField(), "ток короткого замыкания, А"}};
    for (const auto& single : singles) {
        const std::string text = form.text(single.id);
        if (!text.empty())
            table.rows.push_back({single.name, typed(text)});
    }
    std::vector<std::string> efficiencies;
    for (int k = 1; k <= calc::maxRows; ++k) {
        const std::string text = form.text(calc::efficiencyField(k));
        if (!text.empty())
            efficiencies.push_back(std::to_string(k) + ": " + typed(text));
    }
    addList("КПД, %", efficiencies);
    if (table.rows.empty())
        return {};
    return QStringLiteral("<h2>Выбранные значения и средние</h2>") + htmlOf(table, Width::NamesAndValues);
}

QString resultsSection(const calc::analysis::Analysis& analysis, const calc::analysis::Meters& meters, char separator)
{
    if (analysis.status != calc::analysis::Status::Ok)
        return QStringLiteral("<h2>Результаты</h2><p>Данных для прямой нет.</p>");
    auto meterLine = [&](const calc::analysis::Meter& meter, const char* name, const char* unit) {
        if (!meter.isSet())
            return QStringLiteral("%1: не задан").arg(qs(name));
        return QStringLiteral("%1: класс точности %2 %, предел %3 %4")
            .arg(qs(name), QLocale::c().toString(*meter.accuracyClass).replace(QLatin1Char('.'), QLatin1Char(separator)),
                 QLocale::c().toString(*meter.range).replace(QLatin1Char('.'), QLatin1Char(separator)), qs(unit));
    };
    const QString meterText = meterLine(meters.voltmeter, "вольтметр", "В") + QStringLiteral("; ") +
                              meterLine(meters.ammeter, "амперметр", "А") + QStringLiteral(".");
    return QStringLiteral("<h2>Результаты</h2>") +
           htmlOf(calc::report::resultsTable(analysis, calc::NumberFormat{separator})) + QStringLiteral("<p>") +
           meterText.toHtmlEscaped() + QStringLiteral("</p>");
}

const char* const methodParagraph =
    "Прямая U = E − r·I проведена через точки (I, U) методом наименьших квадратов. Неопределенность типа A "
    "найдена по разбросу точек относительно прямой, s² = Σ(U − E + r·I)²/(n − 2), с n − 2 степенями свободы. "
    "Неопределенность типа B складывается из двух частей. Первая — округление показаний до последней "
    "введенной цифры (равномерное распределение на ± половину цифры, u = d/(2·√3)), независимое для каждого "
    "показания и перенесенное на E и r через эффективную дисперсию точки u_U² + r²·u_I². Вторая — погрешность "
    "приборов по классу точности, общая для всех показаний одного прибора: прибор класса γ с пределом X_N "
    "ошибается по прямой, не выходящей из полосы ±Δ = γ·X_N/100, с равномерно распределенными ошибками на "
    "концах шкалы; его ошибка нуля сдвигает E, ошибка масштаба меняет r. Суммарная неопределенность "
    "u² = u_A² + u_B², эффективное число степеней свободы — по формуле Уэлча–Саттерсвейта без округления, "
    "расширенная неопределенность U = k·u для вероятности 95 %, где k — квантиль распределения Стьюдента. "
    "Ток короткого замыкания Iкз = E/r и наибольшая полезная мощность Pmax = E²/(4r) получены через полную "
    "ковариацию E и r. Результаты округлены до двух значащих цифр неопределенности, если первая из них 1 "
    "или 2, иначе до одной (JCGM 100:2008).";

// Writes `bytes` to `path` whole or not at all: into a temporary file beside
// it, renamed over it once everything is on the disk, so that a failure
// leaves no partial file and an older file as it was.  A target that is no
// regular file (a device, a pipe) is written as it is, since nothing could
// be renamed over it.  The reason of a failure is the system's.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    std::unique_ptr<QFileDevice> file;
    if (target.exists() && !target.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return file->errorString();
    if (file->write(bytes) != bytes.size() || !file->flush())
        return file->errorString();
    if (auto* save = dynamic_cast<QSaveFile*>(file.get())) {
        if (!save->commit())
            return save->errorString();
    } else {
        file->close();
        if (file->error() != QFileDevice::NoError)
            return file->errorString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> writePdfReport(const QString& path, const ReadingsSource& readings,
                                      const calc::analysis::Analysis& analysis)
{
    const char separator = readings.format().decimalSeparator;
    QTextDocument document;
    // Laid out at 96 dpi whatever the screen, and scaled to the page: the
    // page's text area in those units.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    document.documentLayout()->setPaintDevice(&layoutDevice);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);

    // The plot as a picture of its own, drawn at print resolution.
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QFont plotFont = font;
        plotFont.setPixelSize(26);
        paintFitPlot(painter, QRectF(0, 0, picture.width(), picture.height()),
                     calc::plot::fitPlot(analysis, calc::plot::PlotDetail::Large), separator, plotFont);
    }
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("plot.png")), picture);
    document.setHtml(
        QStringLiteral("<h1>Расчеты ЭДС и внутреннего сопротивления</h1><p>%1</p>")
            .arg(QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toHtmlEscaped()) +
        readingsSection(readings.controls(), analysis) + pairsSection(analysis, readings.format()) + chosenSection(readings.controls()) +
        resultsSection(analysis, analysis.meters, separator) +
        QStringLiteral("<h2>График</h2><p><img src=\"plot.png\" width=\"400\"></p><h2>Метод</h2><p>") +
        qs(methodParagraph).toHtmlEscaped() + QStringLiteral("</p>"));

    // The whole report in memory first: it is small, and then nothing is
    // written to the file unless the report is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Расчеты ЭДС и внутреннего сопротивления"));
    writer.setCreator(QStringLiteral("rasthet_EDS_s_r"));
    const double scaleX = writer.logicalDpiX() / static_cast<double>(layoutDevice.logicalDpiX());
    const double scaleY = writer.logicalDpiY() / static_cast<double>(layoutDevice.logicalDpiY());
    const QSizeF page(writer.width() / scaleX, writer.height() / scaleY);
    document.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("PDF не удалось начать");
    painter.scale(scaleX, scaleY);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);  // whatever the desktop's colours
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0 && !writer.newPage())
            return QStringLiteral("в PDF не удалось начать страницу %1").arg(index + 1);
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("PDF не удалось завершить");
    return writeWhole(path, pdf.data());
}

}  // namespace gui
