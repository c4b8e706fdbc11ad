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
using calc::text::Id;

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
    static const QRegularExpression spaceBeforeUnit(
        QStringLiteral("(\\d|\\)|∞|%) (?=%|В|А|Ом|Вт|знак|V\\b|A\\b|Ω|W\\b|character)"));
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
    return htmlOf(calc::report::pairsTable(analysis, calc::text::say(Id::yes), format));
}

QString resultsBody(const ReportContent& content, const calc::NumberFormat& format)
{
    if (content.analysis.status != calc::analysis::Status::Ok)
        return QStringLiteral("<p>%1</p>").arg(qs(Id::reportNoLine).toHtmlEscaped());
    return htmlOf(calc::report::resultsTable(content.analysis, content.monteCarlo, format));
}

QString titleBody(const ReportContent& content)
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(qs(Id::reportTitle).toHtmlEscaped());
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
    Table table{{calc::text::say(Id::columnQuantity), calc::text::say(Id::columnValue)}, {}};
    // A value a row, the name on the first: rows may go on on the next page,
    // a tall cell could not.
    auto addList = [&table](const std::string& name, const std::vector<std::string>& values) {
        for (std::size_t j = 0; j < values.size(); ++j)
            table.rows.push_back({j == 0 ? name : std::string(), values[j]});
    };
    addList(calc::text::say(Id::reportChosenEmf), texts(calc::chosenEmfCell));
    addList(calc::text::say(Id::reportChosenResistance), texts(calc::chosenResistanceCell));
    const struct {
        ControlId id;
        Id name;
    } singles[] = {{calc::averageEmfField(), Id::reportAverageEmf},
                   {calc::averageResistanceField(), Id::reportAverageResistance},
                   {calc::shortCircuitField(), Id::reportShortCircuit}};
    for (const auto& single : singles) {
        const std::string text = form.text(single.id);
        if (!text.empty())
            table.rows.push_back({calc::text::say(single.name), typed(text)});
    }
    std::vector<std::string> efficiencies;
    for (int k = 1; k <= calc::maxRows; ++k) {
        const std::string text = form.text(calc::efficiencyField(k));
        if (!text.empty())
            efficiencies.push_back(std::to_string(k) + ": " + typed(text));
    }
    addList(calc::text::say(Id::reportEfficiency), efficiencies);
    if (table.rows.empty())
        return {};
    return htmlOf(table, Width::NamesAndValues);
}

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
        {qs(Id::sectionReadings),
         htmlOf(calc::report::readingsReportTable(analysis, content.readings.controls(), format))},
        {qs(Id::sectionMeters),
         htmlOf(calc::report::metersTable(content.meters, analysis.voltmeterCheck, analysis.ammeterCheck, format))},
        {qs(Id::sectionResults), resultsBody(content, format)},
        {qs(Id::sectionPlot), QStringLiteral(" "), true},
        {qs(Id::sectionPairs), pairsBody(analysis, format)},
        {qs(Id::sectionChosen), chosenBody(content.readings.controls())},
        {qs(Id::sectionMethod),
         QStringLiteral("<p>") + unitsJoined(qs(Id::reportMethod).toHtmlEscaped()) + QStringLiteral("</p>")},
    };

    // The whole report in memory first: it is small, and then nothing is
    // written to the file unless the report is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    writer.setTitle(qs(Id::reportTitle));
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
        return qs(Id::reportCannotStart);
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
                return qs(calc::text::message(Id::reportCannotStartPage, {std::to_string(pageNumber + 1)}));
            ++pageNumber;
            top = 0;
        }
        // A piece taller than a page goes on over the pages it needs.
        for (double shown = 0; shown < textHeight; shown += page.height()) {
            if (shown > 0) {
                if (!writer.newPage())
                    return qs(calc::text::message(Id::reportCannotStartPage, {std::to_string(pageNumber + 1)}));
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
        return qs(Id::reportCannotFinish);
    return pdf.data();
}

}  // namespace gui
