// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/plot_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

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

}  // namespace

void paintFitPlot(QPainter& painter, const QRectF& area, const FitPlot& plot, char separator, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.fillRect(area, Qt::white);
    // The border as four filled strips inside the area: a line drawn on its
    // edge would be half outside, and lost at scales such as 1,5.
    const QColor border(120, 120, 120);
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), 1), border);
    painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1), border);
    painter.fillRect(QRectF(area.left(), area.top(), 1, area.height()), border);
    painter.fillRect(QRectF(area.right() - 1, area.top(), 1, area.height()), border);
    const QFontMetricsF metrics(font);
    // Pens and points grow with a picture drawn for print.
    const double unit = std::max(1.0, area.width() / 500);
    if (plot.notPlaced || plot.points.empty()) {
        painter.setPen(Qt::darkGray);
        const QString said = plot.notPlaced ? qs(*plot.notPlaced)
                             : plot.noLine  ? qs(*plot.noLine)
                                            : qs(calc::text::Id::plotNoData);
        painter.drawText(area.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, said);
        painter.restore();
        return;
    }

    // Room for the tick labels on the left and below, the axis titles above
    // and below, and half the last current label on the right.
    auto widest = [&](const calc::plot::Axis& axis) {
        double width = 0;
        for (const double tick : axis.ticks)
            width = std::max(width, metrics.horizontalAdvance(qs(calc::plot::tickLabel(tick, axis, separator))));
        return width;
    };
    const double line = metrics.height();
    const double left = widest(plot.voltageAxis) + 8;
    const double right = widest(plot.currentAxis) / 2 + 6;
    const QRectF frame(area.left() + left, area.top() + line + 6, area.width() - left - right,
                       area.height() - 3 * line - 12);
    const AxisMap x = mapOf(plot.currentAxis, frame.left(), frame.right());
    const AxisMap y = mapOf(plot.voltageAxis, frame.bottom(), frame.top());
    auto at = [&](double I, double U) { return QPointF(x.toPixel(I), y.toPixel(U)); };

    // Grid and ticks; labels too close together for their size are thinned
    // out, so that none collide.
    painter.setPen(QPen(gridColour, unit));
    for (const double tick : plot.currentAxis.ticks)
        painter.drawLine(QPointF(x.toPixel(tick), frame.top()), QPointF(x.toPixel(tick), frame.bottom()));
    for (const double tick : plot.voltageAxis.ticks)
        painter.drawLine(QPointF(frame.left(), y.toPixel(tick)), QPointF(frame.right(), y.toPixel(tick)));
    painter.setPen(QPen(Qt::black, unit));
    painter.drawRect(frame);
    const double stepX = std::fabs(x.toPixel(plot.currentAxis.step) - x.toPixel(0));
    const double stepY = std::fabs(y.toPixel(plot.voltageAxis.step) - y.toPixel(0));
    const int everyX = labelEvery(widest(plot.currentAxis), stepX);
    const int everyY = labelEvery(metrics.ascent(), stepY);
    for (std::size_t t = 0; t < plot.currentAxis.ticks.size(); t += static_cast<std::size_t>(everyX)) {
        const double tick = plot.currentAxis.ticks[t];
        const QString label = qs(calc::plot::tickLabel(tick, plot.currentAxis, separator));
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(x.toPixel(tick) - w / 2, frame.bottom() + metrics.ascent() + 2), label);
    }
    for (std::size_t t = 0; t < plot.voltageAxis.ticks.size(); t += static_cast<std::size_t>(everyY)) {
        const double tick = plot.voltageAxis.ticks[t];
        const QString label = qs(calc::plot::tickLabel(tick, plot.voltageAxis, separator));
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(frame.left() - w - 4, y.toPixel(tick) + metrics.ascent() / 2 - 1), label);
    }
    painter.drawText(QPointF(area.left() + 4, area.top() + metrics.ascent() + 2), qs(calc::text::Id::plotVoltage));
    const QString currentTitle = qs(calc::text::Id::plotCurrent);
    painter.drawText(QPointF(frame.center().x() - metrics.horizontalAdvance(currentTitle) / 2,
                             frame.bottom() + line + metrics.ascent() + 4),
                     currentTitle);

    painter.setClipRect(frame);
    // The band, then error bars, the line and the points over it.
    if (!plot.band.empty()) {
        QPolygonF band;
        for (const auto& s : plot.band)
            band << at(s.I, s.upper);
        for (std::size_t s = plot.band.size(); s-- > 0;)  // back along the lower edge
            band << at(plot.band[s].I, plot.band[s].lower);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bandColour);
        painter.drawPolygon(band);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(barColour, unit));
    for (const auto& p : plot.points) {
        if (plot.deltaU > 0)
            painter.drawLine(at(p.I, p.U - plot.deltaU), at(p.I, p.U + plot.deltaU));
        if (plot.deltaI > 0)
            painter.drawLine(at(p.I - plot.deltaI, p.U), at(p.I + plot.deltaI, p.U));
    }
    if (plot.hasFit) {
        painter.setPen(QPen(lineColour, 1.5 * unit));
        painter.drawLine(at(0, plot.E), at(plot.lineToI, plot.E - plot.r * plot.lineToI));
    }
    // A point in the fit is filled, one left out hollow; a suspect one red.
    for (const auto& p : plot.points) {
        const QColor colour = p.suspect ? suspectColour : pointColour;
        painter.setPen(p.included ? QPen(Qt::NoPen) : QPen(colour, unit));
        painter.setBrush(p.included ? QBrush(colour) : QBrush(Qt::white));
        const double radius = (p.included ? 2.5 : 3) * unit;
        painter.drawEllipse(at(p.I, p.U), radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);

    if (plot.hasFit) {
        // E on the U axis, Isc on the I axis: inside the frame, by its margin.
        painter.setBrush(lineColour);
        painter.setPen(lineColour);
        const QPointF e = at(0, plot.E);
        painter.drawPolygon(QPolygonF({e, e + QPointF(6, -3) * unit, e + QPointF(6, 3) * unit}));
        painter.drawText(e + QPointF(8 * unit, -3 * unit - 2), QStringLiteral("E"));
        if (plot.Isc) {
            const QPointF i = at(*plot.Isc, 0);
            painter.drawPolygon(QPolygonF({i, i + QPointF(-3, -6) * unit, i + QPointF(3, -6) * unit}));
            const QString shortCircuit = qs(calc::text::Id::plotShortCircuit);
            painter.drawText(i + QPointF(-metrics.horizontalAdvance(shortCircuit) - 4 * unit, -8 * unit), shortCircuit);
        }
    }
    if (plot.noLine) {
        // Said at the top of the frame, over the grid.
        const QString said = qs(*plot.noLine);
        const QRectF box = frame.adjusted(4, 4, -4, -4);
        const QRectF needed =
            metrics.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, said).adjusted(-3, -1, 3, 1);
        painter.fillRect(needed, QColor(255, 255, 255, 220));
        painter.setPen(Qt::darkGray);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, said);
    }
    painter.restore();
}

}  // namespace gui
