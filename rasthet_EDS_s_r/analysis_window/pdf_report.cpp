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
#include <QTextDocument>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "calc/plot/fit_plot.h"
#include "calc/report/results_table.h"
#include "calc/report/shortened_cell.h"
#include "rasthet_EDS_s_r/analysis_window/plot_painter.h"
#include "rasthet_EDS_s_r/form/tform1.h"

namespace {

using calc::ControlId;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A text the user typed, as a cell shows it.
QString typed(const std::string& text) { return qs(calc::report::shortenedCell(text)); }

enum class Width {
    OfTheContent,
    // For lists of names and values: the page's width, a quarter of it for
    // the names, so that a value of a cell's 60 characters takes one line.
    NamesAndValues,
};

QString tableOf(const QStringList& header, const std::vector<QStringList>& rows, Width width = Width::OfTheContent)
{
    const bool namesAndValues = width == Width::NamesAndValues;
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"%1><tr>")
                       .arg(namesAndValues ? QStringLiteral(" width=\"100%\"") : QString());
    for (qsizetype c = 0; c < header.size(); ++c)
        html += QStringLiteral("<th%1>%2</th>")
                    .arg(namesAndValues && c == 0 ? QStringLiteral(" width=\"25%\"") : QString(), header[c].toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString readingsSection(TForm1& form, const calc::analysis::Analysis& analysis)
{
    const int m = analysis.measurements.counted ? analysis.measurements.m : calc::maxRows;
    std::vector<QStringList> rows;
    for (int k = 1; k <= m; ++k) {
        const std::string u = form.controls().text(calc::voltageField(k));
        const std::string i = form.controls().text(calc::currentField(k));
        if (!u.empty() || !i.empty())
            rows.push_back({QString::number(k), typed(u), typed(i)});
    }
    return QStringLiteral("<h2>Показания приборов</h2>") +
           tableOf({QStringLiteral("№"), QStringLiteral("U, В"), QStringLiteral("I, А")}, rows);
}

QString pairsSection(const calc::analysis::Analysis& analysis)
{
    if (analysis.pairs.empty())
        return {};
    std::vector<QStringList> rows;
    const QString close = QStringLiteral("да");
    for (const auto& pair : analysis.pairs)
        rows.push_back({QString::number(pair.p), QStringLiteral("%1–%2").arg(pair.i).arg(pair.k), qs(pair.emf),
                        pair.closeEmf ? close : QString(), qs(pair.resistance),
                        pair.closeResistance ? close : QString()});
    return QStringLiteral("<h2>Пары измерений</h2>") +
           tableOf({QStringLiteral("p"), QStringLiteral("пара"), QStringLiteral("ЭДС, В"), QStringLiteral("близкое"),
                    QStringLiteral("r, Ом"), QStringLiteral("близкое")},
                   rows);
}

// What the student chose and what "Далее" computed, as the main window holds it.
QString chosenSection(TForm1& form)
{
    auto texts = [&](ControlId (*cell)(int)) {
        QStringList values;
        for (int p = 1; p <= calc::maxPairs; ++p) {
            const std::string text = form.controls().text(cell(p));
            if (!text.empty())
                values << typed(text);
        }
        return values;
    };
    std::vector<QStringList> rows;
    // A value a row, the name on the first: rows may go on on the next page,
    // a tall cell could not.
    auto addList = [&rows](const char* name, const QStringList& values) {
        for (qsizetype j = 0; j < values.size(); ++j)
            rows.push_back({j == 0 ? QString::fromUtf8(name) : QString(), values[j]});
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
        const std::string text = form.controls().text(single.id);
        if (!text.empty())
            rows.push_back({QString::fromUtf8(single.name), typed(text)});
    }
    QStringList efficiencies;
    for (int k = 1; k <= calc::maxRows; ++k) {
        const std::string text = form.controls().text(calc::efficiencyField(k));
        if (!text.empty())
            efficiencies << QStringLiteral("%1: %2").arg(k).arg(typed(text));
    }
    addList("КПД, %", efficiencies);
    if (rows.empty())
        return {};
    return QStringLiteral("<h2>Выбранные значения и средние</h2>") +
           tableOf({QStringLiteral("величина"), QStringLiteral("значение")}, rows, Width::NamesAndValues);
}

QString resultsSection(const calc::analysis::Analysis& analysis, const calc::analysis::Meters& meters, char separator)
{
    if (analysis.status != calc::analysis::Status::Ok)
        return QStringLiteral("<h2>Результаты</h2><p>Данных для прямой нет.</p>");
    QStringList header;
    for (const std::string& column : calc::report::resultColumns())
        header << qs(column);
    std::vector<QStringList> rows;
    for (const auto& row : calc::report::resultRows(analysis, calc::NumberFormat{separator})) {
        QStringList cells{qs(row.quantity)};
        for (const std::string& cell : row.cells)
            cells << qs(cell);
        rows.push_back(cells);
    }
    QString meterText;
    auto meterLine = [&](const calc::analysis::Meter& meter, const char* name, const char* unit) {
        if (!meter.isSet())
            return QStringLiteral("%1: не задан").arg(QString::fromUtf8(name));
        return QStringLiteral("%1: класс точности %2 %, предел %3 %4")
            .arg(QString::fromUtf8(name), QLocale::c().toString(*meter.accuracyClass).replace(QLatin1Char('.'), QLatin1Char(separator)),
                 QLocale::c().toString(*meter.range).replace(QLatin1Char('.'), QLatin1Char(separator)), QString::fromUtf8(unit));
    };
    meterText = meterLine(meters.voltmeter, "вольтметр", "В") + QStringLiteral("; ") +
                meterLine(meters.ammeter, "амперметр", "А") + QStringLiteral(".");
    return QStringLiteral("<h2>Результаты</h2>") + tableOf(header, rows) + QStringLiteral("<p>") +
           meterText.toHtmlEscaped() + QStringLiteral("</p>");
}

const char* const methodParagraph =
    "Прямая U = E − r·I проведена через точки (I, U) методом наименьших квадратов. Стандартная "
    "неопределенность типа A найдена по разбросу точек относительно прямой, s² = Σ(U − E + r·I)²/(n − 2); "
    "типа B — по классам точности приборов, как равномерное распределение на ±γ·X/100 (u = γ·X/(100·√3)), "
    "перенесенное на E и r через эффективную дисперсию точки u_U² + r²·u_I². Суммарная неопределенность "
    "u² = u_A² + u_B², эффективное число степеней свободы — по формуле Уэлча–Саттерсвейта, расширенная "
    "неопределенность U = k·u для вероятности 95 %, где k — квантиль распределения Стьюдента. Ток "
    "короткого замыкания Iкз = E/r и наибольшая полезная мощность Pmax = E²/(4r) с неопределенностями "
    "получены через ковариацию E и r. Результаты округлены до двух значащих цифр неопределенности, если "
    "первая из них 1 или 2, иначе до одной (JCGM 100:2008).";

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

std::optional<QString> writePdfReport(const QString& path, TForm1& form, const calc::analysis::Analysis& analysis,
                                      const calc::analysis::Meters& meters)
{
    // The whole report in memory first: it is small, and then nothing is
    // written to the file unless the report is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const char separator = form.decimalSeparator();
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("Расчеты ЭДС и внутреннего сопротивления"));
        writer.setCreator(QStringLiteral("rasthet_EDS_s_r"));

        QTextDocument document;
        // The page's text area, in the document's 96-dpi units: given its
        // own size the document is not laid out again inside 2 cm margins
        // of its own, within those of the page.
        document.setPageSize(QSizeF(writer.width() * 96.0 / writer.logicalDpiX(),
                                    writer.height() * 96.0 / writer.logicalDpiY()));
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
                         calc::plot::fitPlot(analysis, meters, calc::plot::PlotDetail::Large), separator, plotFont);
        }
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("plot.png")), picture);

        const QString html =
            QStringLiteral("<h1>Расчеты ЭДС и внутреннего сопротивления</h1><p>%1</p>")
                .arg(QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toHtmlEscaped()) +
            readingsSection(form, analysis) + pairsSection(analysis) + chosenSection(form) +
            resultsSection(analysis, meters, separator) +
            QStringLiteral("<h2>График</h2><p><img src=\"plot.png\" width=\"480\"></p><h2>Метод</h2><p>") +
            QString::fromUtf8(methodParagraph).toHtmlEscaped() + QStringLiteral("</p>");
        document.setHtml(html);
        document.print(&writer);
    }
    if (!pdf.data().startsWith("%PDF"))
        return QStringLiteral("отчет не удалось построить");
    return writeWhole(path, pdf.data());
}
