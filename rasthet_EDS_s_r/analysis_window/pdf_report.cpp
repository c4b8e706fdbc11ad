// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/plot/fit_plot.h"
#include "calc/report/printed_sections.h"
#include "rasthet_EDS_s_r/widgets/plot_painter.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::text::Id;

// The report's sections from what the window holds.
std::vector<calc::report::PrintedSection> sectionsOf(const ReportContent& content)
{
    return calc::report::printedSections({content.analysis, content.monteCarlo, content.readings.controls(),
                                          content.meters, content.header, content.readings.format()});
}

// A section laid out on its own, at the page's width.
struct Piece {
    std::unique_ptr<QTextDocument> text;
    bool plot;
};

std::vector<Piece> laidOut(const std::vector<calc::report::PrintedSection>& sections, double width,
                           QPaintDevice* device, const QFont& font)
{
    std::vector<Piece> pieces;
    for (const calc::report::PrintedSection& section : sections) {
        auto piece = std::make_unique<QTextDocument>();
        piece->documentLayout()->setPaintDevice(device);
        piece->setDefaultFont(font);
        piece->setDefaultStyleSheet(QStringLiteral("h2 { margin-top: 10px; } h1 { margin-bottom: 4px; }"));
        // The width first: the text is then laid out once.
        piece->setTextWidth(width);
        piece->setHtml((section.heading.empty()
                            ? QString()
                            : QStringLiteral("<h2>%1</h2>").arg(qs(section.heading).toHtmlEscaped())) +
                       (section.plot ? QString() : qs(section.body)));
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
    Foot foot{qs(calc::report::whoseReport(content.header)), 0};
    Pages counting(writer, layoutDevice, fitPlot, format.decimalSeparator, plotFont, foot);
    const std::vector<Piece> pieces = laidOut(sectionsOf(content), counting.width(), &layoutDevice, font);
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
