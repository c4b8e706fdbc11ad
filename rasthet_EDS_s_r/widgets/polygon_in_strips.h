// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QPolygonF;
class QRectF;

namespace gui {

// Fills the polygon within the rectangle with the painter's brush and hints:
// the same pixels as QPainter::drawPolygon without a pen, clipped to the
// rectangle in place of the painter's clip.  Onto a picture of whole pixels it
// fills in strips of rows: Qt's raster engine hands a fill of more than
// about a hundred rows to its thread pool and waits for it, and waking the
// pool's threads costs more than a faint fill of a few hundred rows itself
// (the plot's band on a keystroke: 0,17 ms in one fill, 0,05–0,10 in strips).
void fillPolygonInStrips(QPainter& painter, const QPolygonF& polygon, const QRectF& within);

}  // namespace gui
