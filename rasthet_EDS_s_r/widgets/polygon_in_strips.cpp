// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/polygon_in_strips.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// Fewer rows than the raster engine shares out among its threads.
constexpr int stripRows = 64;
// Beyond so many strips a fill is worth the threads.
constexpr int mostStrips = 32;

bool whole(double x)
{
    return x == std::floor(x);
}

// Whether whole logical units fall on whole pixels, so that strips of whole
// units meet with no row left out between them and none filled twice.
bool onWholePixels(const QTransform& device)
{
    return device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() >= 1 &&
           whole(device.m11()) && whole(device.dx()) && whole(device.dy());
}

}  // namespace

void fillPolygonInStrips(QPainter& painter, const QPolygonF& polygon, const QRectF& within)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const QTransform& device = painter.deviceTransform();
    const bool wholePixels = painter.paintEngine()->type() == QPaintEngine::Raster && onWholePixels(device);
    const int unitsPerStrip = wholePixels ? std::max(1, stripRows / static_cast<int>(device.m22())) : 1;
    const QRectF box = polygon.boundingRect() & within;
    if (!wholePixels || !(box.height() <= mostStrips * unitsPerStrip)) {
        painter.setClipRect(within);
        painter.drawPolygon(polygon);
    } else {
        // Each strip's clip a rectangle in place of the last.
        for (double top = std::floor(box.top()); top < box.bottom(); top += unitsPerStrip) {
            painter.setClipRect(QRectF(within.left(), top, within.width(), unitsPerStrip) & within);
            painter.drawPolygon(polygon);
        }
    }
    painter.restore();
}

}  // namespace gui
