// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"
#include "calc/report/minus_signs.h"
#include "calc/report/result_notes_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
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

// "u_A", "ν_eff", "X_N" with their indices as subscripts, in escaped HTML.
QString subscripted(QString html)
{
    static const QRegularExpression index(QStringLiteral("(\\b[A-Za-zν]+)_([A-Za-z]+)\\b"));
    return html.replace(index, QStringLiteral("\\1<sub>\\2</sub>"));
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
                         subscripted(qs(table.columns[c]).toHtmlEscaped())
                             .replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    html += QStringLiteral("</tr>");
    if (std::all_of(table.columns.begin(), table.columns.end(), [](const std::string& c) { return c.empty(); }))
        html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const std::vector<std::string>& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < row.size(); ++c) {
            const QString cell = qs(row[c]);
            // A number, a result or an interval is read whole, on one line.
            const bool number = c > 0 && alignsAsNumber(cell);
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(number ? QStringLiteral(" align=\"right\"") : QString(),
                             number ? cell.toHtmlEscaped().replace(QLatin1Char(' '), QChar(0x00a0))
                                    : unitsJoined(cell.toHtmlEscaped()));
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

// The rows of a table from first to last (not included), under its columns.
Table rowsOf(const Table& table, std::size_t first, std::size_t last)
{
    Table part{table.columns, {}};
    part.rows.assign(table.rows.begin() + static_cast<std::ptrdiff_t>(first),
                     table.rows.begin() + static_cast<std::ptrdiff_t>(last));
    return part;
}

// The pairs and the values the student chose of them, one table; more than
// ten pairs side by side in two halves, so that the 21 pairs of seven
// readings take half a page.
QString pairsBody(const ReportContent& content, const calc::NumberFormat& format)
{
    if (content.analysis.pairs.empty())
        return {};
    const Table pairs = calc::report::withMinusSigns(
        calc::report::pairsAndChosenTable(content.analysis, content.readings.controls(), format), {1, 2});
    const std::size_t count = pairs.rows.size();
    if (count <= 10)
        return htmlOf(pairs);
    const std::size_t half = (count + 1) / 2;
    return QStringLiteral(
               "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td>%1</td><td width=\"12\"></td>"
               "<td>%2</td></tr></table>")
        .arg(htmlOf(rowsOf(pairs, 0, half)), htmlOf(rowsOf(pairs, half, count)));
}

// Some of a table's columns, of the rows that have every column.
Table columnsOf(const Table& table, const std::vector<std::size_t>& columns)
{
    Table part;
    for (const std::size_t c : columns)
        part.columns.push_back(table.columns[c]);
    for (const std::vector<std::string>& row : table.rows) {
        if (row.size() < table.columns.size())
            continue;
        std::vector<std::string> cells;
        for (const std::size_t c : columns)
            if (c < row.size())
                cells.push_back(row[c]);
        part.rows.push_back(cells);
    }
    return part;
}

QString resultsBody(const ReportContent& content, const calc::NumberFormat& format)
{
    if (content.analysis.status != calc::analysis::Status::Ok)
        return QStringLiteral("<p>%1</p>").arg(qs(Id::reportNoLine).toHtmlEscaped());
    // The results, then their budget beside the names: as one table its nine
    // columns would not fit the page's width.
    const Table results = calc::report::resultsTable(content.analysis, content.monteCarlo, format);
    // R² and the count of points as a line of their own under them.
    using calc::report::withMinusSigns;
    QString html = htmlOf(withMinusSigns(columnsOf(results, {0, 1, 2}))) + QStringLiteral("<br>") +
                   htmlOf(withMinusSigns(columnsOf(results, {0, 3, 4, 5, 6, 7, 8})));
    QStringList fit;
    for (const std::vector<std::string>& row : results.rows)
        if (row.size() == 2)
            fit << qs(row[0] + ": " + withMinusSigns(row[1])).toHtmlEscaped();
    QStringList lines{fit.join(QStringLiteral("; "))};
    for (const std::string& line : calc::report::resultNoteLines(content.analysis, content.monteCarlo, format))
        lines << qs(withMinusSigns(line)).toHtmlEscaped();
    return html + QStringLiteral("<p>%1</p>").arg(lines.join(QStringLiteral("<br>")));
}

// The title, and whose report it is: the date of the measurement, today's
// where none was typed.
QString titleBody(const ReportContent& content)
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(qs(Id::reportTitle).toHtmlEscaped());
    return html + htmlOf(calc::report::headerTable(calc::report::dated(content.header)));
}

// "Иванов Иван, ФИ-21" at each page's foot; the student, then the group.
QString whoseReport(const calc::report::ReportHeader& header)
{
    QStringList parts;
    for (const std::string* part : {&header.student, &header.group})
        if (!part->empty())
            parts << qs(calc::report::shortenedCell(*part));
    return parts.join(QStringLiteral(", "));
}

// What "Далее" computed from the values chosen, as the main window holds
// it: the averages and the short-circuit current a row each, the
// efficiencies of the measurements in one.
QString averagesBody(const calc::Controls& form)
{
    Table table{{calc::text::say(Id::columnQuantity), calc::text::say(Id::columnValue)}, {}};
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
    std::string efficiencies;
    for (int k = 1; k <= calc::maxRows; ++k) {
        const std::string text = form.text(calc::efficiencyField(k));
        if (!text.empty())
            efficiencies += (efficiencies.empty() ? "" : "; ") + std::to_string(k) + ": " + typed(text);
    }
    if (!efficiencies.empty())
        table.rows.push_back({calc::text::say(Id::reportEfficiency), efficiencies});
    if (table.rows.empty())
        return {};
    return htmlOf(table, Width::NamesAndValues);
}

// The sections of the report, in order; one without a body is left out.
std::vector<Section> sectionsOf(const ReportContent& content, const calc::NumberFormat& format)
{
    const calc::analysis::Analysis& analysis = content.analysis;
    return {
        {QString(), titleBody(content)},
        {qs(Id::sectionReadings),
         // The residual and t are the program's numbers; U and I as typed.
         htmlOf(calc::report::withMinusSigns(
             calc::report::readingsReportTable(analysis, content.readings.controls(), format), {3, 4}))},
        {qs(Id::sectionMeters),
         htmlOf(calc::report::metersTable(content.meters, analysis.voltmeterCheck, analysis.ammeterCheck, format))},
        {qs(Id::sectionResults), resultsBody(content, format)},
        {qs(Id::sectionPlot), QStringLiteral(" "), true},
        {qs(Id::sectionPairs), pairsBody(content, format)},
        {qs(Id::sectionChosen), averagesBody(content.readings.controls())},
        {qs(Id::sectionMethod),
         // In the small print of a method: the report stays two pages.
         QStringLiteral("<p style=\"font-size: 7.5pt\">") +
             subscripted(unitsJoined(qs(Id::reportMethod).toHtmlEscaped())) + QStringLiteral("</p>")},
    };
}

// A section laid out on its own, at the page's width.
struct Piece {
    std::unique_ptr<QTextDocument> text;
    bool plot;
};

std::vector<Piece> laidOut(const std::vector<Section>& sections, double width, QPaintDevice* device, const QFont& font)
{
    std::vector<Piece> pieces;
    for (const Section& section : sections) {
        if (section.body.isEmpty())
            continue;
        auto piece = std::make_unique<QTextDocument>();
        piece->documentLayout()->setPaintDevice(device);
        piece->setDefaultFont(font);
        piece->setDefaultStyleSheet(QStringLiteral("h2 { margin-top: 10px; } h1 { margin-bottom: 4px; }"));
        // The width first: the text is then laid out once.
        piece->setTextWidth(width);
        piece->setHtml((section.heading.isEmpty()
                            ? QString()
                            : QStringLiteral("<h2>%1</h2>").arg(section.heading.toHtmlEscaped())) +
                       (section.plot ? QString() : section.body));
        pieces.push_back({std::move(piece), section.plot});
    }
    return pieces;
}

// What each page's foot says: whose report it is and "стр. 2 из 2".
struct Foot {
    QString whose;
    int pages = 0;  // none yet: the pieces are only counted
};

// The pieces put on A4 pages one after another: one that does not fit on
// what is left of a page begins the next, and one taller than a page goes
// on over the pages it needs.  Laid out at 96 dpi, scaled to the page,
// above a line at the foot of each page.  Without the number of pages in
// its foot it only counts them, drawing nothing.
class Pages {
public:
    Pages(QPdfWriter& writer, const QPaintDevice& layout, const calc::plot::FitPlot& plot, char separator,
          const QFont& plotFont, Foot foot)
        : writer_(writer),
          scaleX_(writer.logicalDpiX() / static_cast<double>(layout.logicalDpiX())),
          scaleY_(writer.logicalDpiY() / static_cast<double>(layout.logicalDpiY())),
          page_(writer.width() / scaleX_, writer.height() / scaleY_ - footHeight),
          plot_(plot),
          separator_(separator),
          plotFont_(plotFont),
          foot_(std::move(foot))
    {
        context_.palette.setColor(QPalette::Text, Qt::black);  // whatever the desktop's colours
    }

    [[nodiscard]] double width() const { return page_.width(); }
    [[nodiscard]] int pages() const { return pageNumber_; }
    // Nothing on success, otherwise why.
    std::optional<QString> begin();
    std::optional<QString> put(const Piece& piece);
    std::optional<QString> finish();

private:
    // The plot is drawn onto the page as lines and text, 127 × 58 mm: with
    // the results above it, on the first page.
    static constexpr QSizeF plotSize{480, 220};
    static constexpr double footHeight = 16;
    [[nodiscard]] bool drawing() const { return foot_.pages > 0; }
    std::optional<QString> nextPage();
    void drawFoot();

    QPdfWriter& writer_;
    double scaleX_;
    double scaleY_;
    QSizeF page_;
    const calc::plot::FitPlot& plot_;
    char separator_;
    QFont plotFont_;
    Foot foot_;
    QPainter painter_;
    QAbstractTextDocumentLayout::PaintContext context_;
    double top_ = 0;
    int pageNumber_ = 1;
};

std::optional<QString> Pages::begin()
{
    if (!drawing())
        return std::nullopt;
    if (!painter_.begin(&writer_))
        return qs(Id::reportCannotStart);
    painter_.scale(scaleX_, scaleY_);
    return std::nullopt;
}

void Pages::drawFoot()
{
    const QRectF line(0, page_.height() + 4, page_.width(), footHeight - 4);
    QFont small = plotFont_;
    small.setPixelSize(10);
    painter_.save();
    painter_.setFont(small);
    painter_.setPen(Qt::black);
    painter_.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, foot_.whose);
    painter_.drawText(
        line, Qt::AlignRight | Qt::AlignVCenter,
        qs(calc::text::message(Id::reportPageOf, {std::to_string(pageNumber_), std::to_string(foot_.pages)})));
    painter_.restore();
}

std::optional<QString> Pages::nextPage()
{
    if (!drawing()) {
        ++pageNumber_;
        top_ = 0;
        return std::nullopt;
    }
    drawFoot();
    if (!writer_.newPage())
        return qs(calc::text::message(Id::reportCannotStartPage, {std::to_string(pageNumber_ + 1)}));
    ++pageNumber_;
    top_ = 0;
    return std::nullopt;
}

std::optional<QString> Pages::put(const Piece& piece)
{
    const double textHeight = piece.text->size().height();
    const double height = textHeight + (piece.plot ? plotSize.height() : 0);
    if (top_ > 0 && top_ + height > page_.height())
        if (std::optional<QString> failure = nextPage())
            return failure;
    for (double shown = 0; shown < textHeight; shown += page_.height()) {
        if (shown > 0)
            if (std::optional<QString> failure = nextPage())
                return failure;
        const QRectF view(0, shown, page_.width(), std::min(page_.height() - top_, textHeight - shown));
        top_ += view.height();
        if (!drawing())
            continue;
        painter_.save();
        painter_.translate(0, top_ - view.height() - shown);
        painter_.setClipRect(view);
        context_.clip = view;
        piece.text->documentLayout()->draw(&painter_, context_);
        painter_.restore();
    }
    if (piece.plot) {
        if (drawing())
            paintFitPlot(painter_, QRectF(QPointF(0, top_), plotSize), plot_, separator_, plotFont_);
        top_ += plotSize.height();
    }
    return std::nullopt;
}

std::optional<QString> Pages::finish()
{
    if (!drawing())
        return std::nullopt;
    drawFoot();
    if (!painter_.end())
        return qs(Id::reportCannotFinish);
    return std::nullopt;
}

}  // namespace

std::variant<QByteArray, QString> pdfReport(const ReportContent& content)
{
    const calc::NumberFormat format = content.readings.format();
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    // The plot's labels at 8 pt: 11 pixels of the 96-dpi layout, whatever
    // the device.
    QFont plotFont = font;
    plotFont.setPixelSize(11);
    const calc::plot::FitPlot fitPlot = calc::plot::fitPlot(content.analysis, calc::plot::PlotDetail::Large);

    // The whole report in memory first: it is small, and then nothing is
    // written to the file unless the report is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    writer.setTitle(qs(Id::reportTitle));
    writer.setCreator(QStringLiteral("rasthet_EDS_s_r"));
    // Counted first, then drawn with "стр. 1 из N" at each foot.
    Foot foot{whoseReport(content.header), 0};
    Pages counting(writer, layoutDevice, fitPlot, format.decimalSeparator, plotFont, foot);
    const std::vector<Piece> pieces = laidOut(sectionsOf(content, format), counting.width(), &layoutDevice, font);
    for (const Piece& piece : pieces)
        (void)counting.put(piece);
    foot.pages = counting.pages();
    Pages pages(writer, layoutDevice, fitPlot, format.decimalSeparator, plotFont, foot);
    if (std::optional<QString> failure = pages.begin())
        return *failure;
    for (const Piece& piece : pieces)
        if (std::optional<QString> failure = pages.put(piece))
            return *failure;
    if (std::optional<QString> failure = pages.finish())
        return *failure;
    return pdf.data();
}

}  // namespace gui
