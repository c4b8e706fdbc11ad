// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/plot/fit_plot.h"
#include "calc/report/meters_table.h"
#include "calc/report/pairs_table.h"
#include "calc/report/reading_rows.h"
#include "calc/report/results_table.h"
#include "calc/report/shortened_cell.h"
#include "rasthet_EDS_s_r/widgets/numeric_text.h"
#include "rasthet_EDS_s_r/widgets/plot_painter.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::ControlId;
using calc::report::Table;

// A text the user typed, as a cell shows it.
std::string typed(const std::string& text)
{
    return calc::report::shortenedCell(text);
}

enum class Width {
    OfTheContent,
    // For lists of names and values: the page's width, a quarter of it for
    // the names, so that a value of a cell's 60 characters takes one line.
    NamesAndValues,
};

// A number and its unit stay on one line.
QString unitsJoined(QString text)
{
    static const QRegularExpression spaceBeforeUnit(QStringLiteral("(\\d|\\)|∞|%) (?=%|В|А|Ом|Вт|знак)"));
    return text.replace(spaceBeforeUnit, QStringLiteral("\\1\u00a0"));
}

QString htmlOf(const Table& table, Width width = Width::OfTheContent)
{
    const bool namesAndValues = width == Width::NamesAndValues;
    if (table.rows.empty())
        return {};
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"%1><tr>")
                       .arg(namesAndValues ? QStringLiteral(" width=\"100%\"") : QString());
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        html += QStringLiteral("<th%1>%2</th>")
                    .arg(namesAndValues && c == 0 ? QStringLiteral(" width=\"25%\"") : QString(),
                         qs(table.columns[c]).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    if (std::all_of(table.columns.begin(), table.columns.end(), [](const std::string& c) { return c.empty(); }))
        html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const std::vector<std::string>& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < row.size(); ++c) {
            const QString cell = qs(row[c]);
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(c > 0 && alignsAsNumber(cell) ? QStringLiteral(" align=\"right\"") : QString(),
                             unitsJoined(cell.toHtmlEscaped()));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A section of the report: its heading and what belongs under it, laid out
// as one piece that stays on one page.
struct Section {
    QString heading;
    QString body;
    // The plot goes under the heading, drawn straight onto the page.
    bool plot = false;
};

QString pairsBody(const calc::analysis::Analysis& analysis, const calc::NumberFormat& format)
{
    if (analysis.pairs.empty())
        return {};
    return htmlOf(calc::report::pairsTable(analysis, "да", format));
}

QString resultsBody(const ReportContent& content, const calc::NumberFormat& format)
{
    if (content.analysis.status != calc::analysis::Status::Ok)
        return QStringLiteral("<p>Данных для прямой нет.</p>");
    return htmlOf(calc::report::resultsTable(content.analysis, content.monteCarlo, format));
}

QString titleBody(const ReportContent& content)
{
    QString html = QStringLiteral("<h1>Расчеты ЭДС и внутреннего сопротивления</h1>");
    html += htmlOf(calc::report::headerTable(content.header));
    html += QStringLiteral("<p>%1</p>")
                .arg(QLocale(QLocale::Russian, QLocale::Russia)
                         .toString(QDate::currentDate(), QLocale::LongFormat)
                         .toHtmlEscaped());
    return html;
}

// What the student chose and what "Далее" computed, as the main window holds it.
QString chosenBody(const calc::Controls& form)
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
    return htmlOf(table, Width::NamesAndValues);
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
    "ковариацию E и r. Интервалы проверены методом Монте-Карло (JCGM 101:2008): в каждом испытании "
    "разыгрываются ошибки округления и приборов, показания исправляются, прямая проводится заново, и к ней "
    "добавляется разброс типа A по распределению Стьюдента; испытания идут блоками, пока концы интервалов "
    "не устоятся до половины единицы последней показанной цифры. Где интервал Монте-Карло не совпадает "
    "с интервалом y ± U, результат записан несимметрично, "
    "«y +a −b». Показание, у которого стьюдентизированный остаток больше критического значения с поправкой "
    "Бонферрони (5 % на весь набор), отмечено как подозрительное; исключить его может только сам студент. "
    "Результаты округлены до двух значащих цифр неопределенности, если первая из них 1 "
    "или 2, иначе до одной (JCGM 100:2008).";

}  // namespace

std::variant<QByteArray, QString> pdfReport(const ReportContent& content)
{
    const calc::NumberFormat format = content.readings.format();
    const char separator = format.decimalSeparator;
    const calc::analysis::Analysis& analysis = content.analysis;

    // Laid out at 96 dpi whatever the screen, and scaled to the page.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);

    // The plot is drawn onto the page as lines and text, 127 × 80 mm, its
    // labels at 8 pt: 11 pixels of the 96-dpi layout, whatever the device.
    const QSizeF plotSize(480, 302);
    QFont plotFont = font;
    plotFont.setPixelSize(11);
    const calc::plot::FitPlot fitPlot = calc::plot::fitPlot(analysis, calc::plot::PlotDetail::Large);

    const std::vector<Section> sections = {
        {QString(), titleBody(content)},
        {QStringLiteral("Показания приборов"),
         htmlOf(calc::report::readingsReportTable(analysis, content.readings.controls(), format))},
        {QStringLiteral("Приборы"),
         htmlOf(calc::report::metersTable(content.meters, analysis.voltmeterCheck, analysis.ammeterCheck, format))},
        {QStringLiteral("Результаты"), resultsBody(content, format)},
        {QStringLiteral("График"), QStringLiteral(" "), true},
        {QStringLiteral("Пары измерений"), pairsBody(analysis, format)},
        {QStringLiteral("Выбранные значения и средние"), chosenBody(content.readings.controls())},
        {QStringLiteral("Метод"),
         QStringLiteral("<p>") + unitsJoined(qs(methodParagraph).toHtmlEscaped()) + QStringLiteral("</p>")},
    };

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

    // Each section laid out on its own: one that does not fit on what is
    // left of the page begins the next one.
    struct Piece {
        std::unique_ptr<QTextDocument> text;
        bool plot;
    };
    std::vector<Piece> pieces;
    for (const Section& section : sections) {
        if (section.body.isEmpty())
            continue;
        auto piece = std::make_unique<QTextDocument>();
        piece->documentLayout()->setPaintDevice(&layoutDevice);
        piece->setDefaultFont(font);
        piece->setDefaultStyleSheet(QStringLiteral("h2 { margin-top: 10px; } h1 { margin-bottom: 4px; }"));
        // The width first: the text is then laid out once.
        piece->setTextWidth(page.width());
        piece->setHtml((section.heading.isEmpty()
                            ? QString()
                            : QStringLiteral("<h2>%1</h2>").arg(section.heading.toHtmlEscaped())) +
                       (section.plot ? QString() : section.body));
        pieces.push_back({std::move(piece), section.plot});
    }

    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("PDF не удалось начать");
    painter.scale(scaleX, scaleY);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);  // whatever the desktop's colours
    double top = 0;
    int pageNumber = 1;
    for (const Piece& piece : pieces) {
        const double textHeight = piece.text->size().height();
        const double height = textHeight + (piece.plot ? plotSize.height() : 0);
        if (top > 0 && top + height > page.height()) {
            if (!writer.newPage())
                return QStringLiteral("в PDF не удалось начать страницу %1").arg(pageNumber + 1);
            ++pageNumber;
            top = 0;
        }
        // A piece taller than a page goes on over the pages it needs.
        for (double shown = 0; shown < textHeight; shown += page.height()) {
            if (shown > 0) {
                if (!writer.newPage())
                    return QStringLiteral("в PDF не удалось начать страницу %1").arg(pageNumber + 1);
                ++pageNumber;
                top = 0;
            }
            const QRectF view(0, shown, page.width(), std::min(page.height() - top, textHeight - shown));
            painter.save();
            painter.translate(0, top - shown);
            painter.setClipRect(view);
            context.clip = view;
            piece.text->documentLayout()->draw(&painter, context);
            painter.restore();
            top += view.height();
        }
        if (piece.plot) {
            paintFitPlot(painter, QRectF(QPointF(0, top), plotSize), fitPlot, separator, plotFont);
            top += plotSize.height();
        }
    }
    if (!painter.end())
        return QStringLiteral("PDF не удалось завершить");
    return pdf.data();
}

}  // namespace gui
