// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/plot/fit_plot.h"

class QFont;
class QPainter;
class QRectF;

namespace gui {

// Paints a U–I plot into `area`: axes with their ticks and titles, the band,
// the error bars, the points, the line and the marks of E and Isc; "нет
// данных" without a fit.  The widgets and the PDF report share it.
void paintFitPlot(QPainter& painter, const QRectF& area, const calc::plot::FitPlot& plot, char separator,
                  const QFont& font);

}  // namespace gui
