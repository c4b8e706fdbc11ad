// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/plot_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "rasthet_EDS_s_r/widgets/polygon_in_strips.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::plot::AxisMap;
using calc::plot::FitPlot;

const QColor pointColour(20, 60, 160);
const QColor lineColour(200, 30, 30);
const QColor bandColour(200, 30, 30, 50);
const QColor barColour(90, 90, 90);
const QColor gridColour(225, 225, 225);
const QColor suspectColour(220, 0, 0);

// Every how many ticks a label fits, `size` being a label's extent along
// the axis and `spacing` the pixels between ticks.
int labelEvery(double size, double spacing)
{
    if (!(spacing > 0))
        return 1;
    return std::max(1, static_cast<int>(std::ceil((size + 6) / spacing)));
}

// The axis widened by the plot's margin at both ends, onto the pixels.
AxisMap mapOf(const calc::plot::Axis& axis, double from, double to)
{
    const double pad = FitPlot::margin * (axis.max - axis.min);
    return {axis.min - pad, axis.max + pad, from, to};
}

// One painting of a plot: the frame laid out for the labels it needs, then
// the grid, the data and the marks in that frame.
class Painting {
public:
    Painting(QPainter& painter, const QRectF& area, const FitPlot& plot, char separator, const QFont& font)
        : painter_(painter),
          area_(area),
          plot_(plot),
          separator_(separator),
          metrics_(font),
          // Pens and points grow with a picture drawn for print.
          unit_(std::max(1.0, area.width() / 500))
    {
    }

    void background();
    // Where there is nothing to plot, the reason in the middle.
    bool saidWhyNot();
    void layOut();
    // The frame laid out before, and the axes mapped onto it.
    void useFrame(const QRectF& frame);
    [[nodiscard]] const QRectF& frame() const { return frame_; }
    void gridAndLabels();
    void data();
    void marks();
    void noLineNote();

private:
    [[nodiscard]] QPointF at(double I, double U) const { return {x_.toPixel(I), y_.toPixel(U)}; }
    [[nodiscard]] QString label(double tick, const calc::plot::Axis& axis) const
    {
        return qs(calc::plot::tickLabel(tick, axis, separator_));
    }
    [[nodiscard]] double widest(const calc::plot::Axis& axis) const
    {
        double width = 0;
        for (const double tick : axis.ticks)
            width = std::max(width, metrics_.horizontalAdvance(label(tick, axis)));
        return width;
    }

    QPainter& painter_;
    QRectF area_;
    const FitPlot& plot_;
    char separator_;
    QFontMetricsF metrics_;
    double unit_;
    QRectF frame_;
    AxisMap x_{};
    AxisMap y_{};
};

void Painting::background()
{
    painter_.fillRect(area_, Qt::white);
    // The border as four filled strips inside the area: a line drawn on its
    // edge would be half outside, and lost at scales such as 1,5.
    const QColor border(120, 120, 120);
    painter_.fillRect(QRectF(area_.left(), area_.top(), area_.width(), 1), border);
    painter_.fillRect(QRectF(area_.left(), area_.bottom() - 1, area_.width(), 1), border);
    painter_.fillRect(QRectF(area_.left(), area_.top(), 1, area_.height()), border);
    painter_.fillRect(QRectF(area_.right() - 1, area_.top(), 1, area_.height()), border);
}

bool Painting::saidWhyNot()
{
    if (!plot_.notPlaced && !plot_.points.empty())
        return false;
    painter_.setPen(Qt::darkGray);
    const QString said = plot_.notPlaced ? qs(*plot_.notPlaced)
                         : plot_.noLine  ? qs(*plot_.noLine)
                                         : qs(calc::text::Id::plotNoData);
    painter_.drawText(area_.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, said);
    return true;
}

// Room for the tick labels on the left and below, the axis titles above
// and below, and half the last current label on the right.
void Painting::layOut()
{
    const double line = metrics_.height();
    const double left = widest(plot_.voltageAxis) + 8;
    const double right = widest(plot_.currentAxis) / 2 + 6;
    useFrame(QRectF(area_.left() + left, area_.top() + line + 6, area_.width() - left - right,
                    area_.height() - 3 * line - 12));
}

void Painting::useFrame(const QRectF& frame)
{
    frame_ = frame;
    x_ = mapOf(plot_.currentAxis, frame_.left(), frame_.right());
    y_ = mapOf(plot_.voltageAxis, frame_.bottom(), frame_.top());
}

// Grid and ticks; labels too close together for their size are thinned
// out, so that none collide.
void Painting::gridAndLabels()
{
    painter_.setPen(QPen(gridColour, unit_));
    for (const double tick : plot_.currentAxis.ticks)
        painter_.drawLine(QPointF(x_.toPixel(tick), frame_.top()), QPointF(x_.toPixel(tick), frame_.bottom()));
    for (const double tick : plot_.voltageAxis.ticks)
        painter_.drawLine(QPointF(frame_.left(), y_.toPixel(tick)), QPointF(frame_.right(), y_.toPixel(tick)));
    painter_.setPen(QPen(Qt::black, unit_));
    painter_.drawRect(frame_);
    const double stepX = std::fabs(x_.toPixel(plot_.currentAxis.step) - x_.toPixel(0));
    const double stepY = std::fabs(y_.toPixel(plot_.voltageAxis.step) - y_.toPixel(0));
    const auto everyX = static_cast<std::size_t>(labelEvery(widest(plot_.currentAxis), stepX));
    const auto everyY = static_cast<std::size_t>(labelEvery(metrics_.ascent(), stepY));
    for (std::size_t t = 0; t < plot_.currentAxis.ticks.size(); t += everyX) {
        const double tick = plot_.currentAxis.ticks[t];
        const QString text = label(tick, plot_.currentAxis);
        const double w = metrics_.horizontalAdvance(text);
        painter_.drawText(QPointF(x_.toPixel(tick) - w / 2, frame_.bottom() + metrics_.ascent() + 2), text);
    }
    for (std::size_t t = 0; t < plot_.voltageAxis.ticks.size(); t += everyY) {
        const double tick = plot_.voltageAxis.ticks[t];
        const QString text = label(tick, plot_.voltageAxis);
        const double w = metrics_.horizontalAdvance(text);
        painter_.drawText(QPointF(frame_.left() - w - 4, y_.toPixel(tick) + metrics_.ascent() / 2 - 1), text);
    }
    painter_.drawText(QPointF(area_.left() + 4, area_.top() + metrics_.ascent() + 2), qs(calc::text::Id::plotVoltage));
    const QString currentTitle = qs(calc::text::Id::plotCurrent);
    painter_.drawText(QPointF(frame_.center().x() - metrics_.horizontalAdvance(currentTitle) / 2,
                              frame_.bottom() + metrics_.height() + metrics_.ascent() + 4),
                      currentTitle);
}

// The band, then error bars, the line and the points over it.
void Painting::data()
{
    painter_.setClipRect(frame_);
    if (!plot_.band.empty()) {
        QPolygonF band;
        for (const auto& s : plot_.band)
            band << at(s.I, s.upper);
        for (std::size_t s = plot_.band.size(); s-- > 0;)  // back along the lower edge
            band << at(plot_.band[s].I, plot_.band[s].lower);
        painter_.setBrush(bandColour);
        // A faint fill needs no smoothing of its edges, which would cost as
        // much as the rest of the plot together.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        fillPolygonInStrips(painter_, band, frame_);
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setBrush(Qt::NoBrush);
    }
    painter_.setPen(QPen(barColour, unit_));
    for (const auto& p : plot_.points) {
        if (p.deltaU > 0)
            painter_.drawLine(at(p.I, p.U - p.deltaU), at(p.I, p.U + p.deltaU));
        if (p.deltaI > 0)
            painter_.drawLine(at(p.I - p.deltaI, p.U), at(p.I + p.deltaI, p.U));
    }
    if (plot_.hasFit) {
        painter_.setPen(QPen(lineColour, 1.5 * unit_));
        painter_.drawLine(at(0, plot_.E), at(plot_.lineToI, plot_.E - plot_.r * plot_.lineToI));
    }
    // A point in the fit is filled, one left out hollow; a suspect one red.
    for (const auto& p : plot_.points) {
        const QColor colour = p.suspect ? suspectColour : pointColour;
        painter_.setPen(p.included ? QPen(Qt::NoPen) : QPen(colour, unit_));
        painter_.setBrush(p.included ? QBrush(colour) : QBrush(Qt::white));
        const double radius = (p.included ? 2.5 : 3) * unit_;
        painter_.drawEllipse(at(p.I, p.U), radius, radius);
    }
    painter_.setBrush(Qt::NoBrush);
    painter_.setClipping(false);
}

// E on the U axis, Isc on the I axis: inside the frame, by its margin.
void Painting::marks()
{
    if (!plot_.hasFit)
        return;
    painter_.setBrush(lineColour);
    painter_.setPen(lineColour);
    const QPointF e = at(0, plot_.E);
    painter_.drawPolygon(QPolygonF({e, e + QPointF(6, -3) * unit_, e + QPointF(6, 3) * unit_}));
    painter_.drawText(e + QPointF(8 * unit_, -3 * unit_ - 2), QStringLiteral("E"));
    if (plot_.Isc) {
        const QPointF i = at(*plot_.Isc, 0);
        painter_.drawPolygon(QPolygonF({i, i + QPointF(-3, -6) * unit_, i + QPointF(3, -6) * unit_}));
        const QString shortCircuit = qs(calc::text::Id::plotShortCircuit);
        painter_.drawText(i + QPointF(-metrics_.horizontalAdvance(shortCircuit) - 4 * unit_, -8 * unit_), shortCircuit);
    }
}

// Why there is no line, said at the top of the frame, over the grid.
void Painting::noLineNote()
{
    if (!plot_.noLine)
        return;
    const QString said = qs(*plot_.noLine);
    const QRectF box = frame_.adjusted(4, 4, -4, -4);
    const QRectF needed =
        metrics_.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, said).adjusted(-3, -1, 3, 1);
    painter_.fillRect(needed, QColor(255, 255, 255, 220));
    painter_.setPen(Qt::darkGray);
    painter_.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, said);
}

}  // namespace

PlotAxes paintFitPlotAxes(QPainter& painter, const QRectF& area, const FitPlot& plot, char separator, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    Painting painting(painter, area, plot, separator, font);
    painting.background();
    PlotAxes axes;
    if (!painting.saidWhyNot()) {
        painting.layOut();
        painting.gridAndLabels();
        axes = {painting.frame(), true};
    }
    painter.restore();
    return axes;
}

void paintFitPlotData(QPainter& painter, const QRectF& area, const FitPlot& plot, char separator, const QFont& font,
                      const PlotAxes& axes)
{
    if (!axes.placed)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    Painting painting(painter, area, plot, separator, font);
    painting.useFrame(axes.frame);
    painting.data();
    painting.marks();
    painting.noLineNote();
    painter.restore();
}

void paintFitPlot(QPainter& painter, const QRectF& area, const FitPlot& plot, char separator, const QFont& font)
{
    paintFitPlotData(painter, area, plot, separator, font, paintFitPlotAxes(painter, area, plot, separator, font));
}

}  // namespace gui
