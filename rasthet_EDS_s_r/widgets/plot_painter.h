// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "calc/plot/fit_plot.h"

class QFont;
class QPainter;

namespace gui {

// Paints a U–I plot into `area`: axes with their ticks and titles, the band,
// the error bars, the points, the line and the marks of E and Isc; "нет
// данных" without a fit.  The widgets and the PDF report share it.
void paintFitPlot(QPainter& painter, const QRectF& area, const calc::plot::FitPlot& plot, char separator,
                  const QFont& font);

// The same in two layers, so that a widget can keep the first while only
// the data move: the axes (background, frame, grid, tick labels and titles,
// or why there is nothing to plot), then the data over them (band, error
// bars, line, points, the marks of E and Isc, why there is no line).
struct PlotAxes {
    QRectF frame;         // where the data go
    bool placed = false;  // whether there are data to draw
};
PlotAxes paintFitPlotAxes(QPainter& painter, const QRectF& area, const calc::plot::FitPlot& plot, char separator,
                          const QFont& font);
void paintFitPlotData(QPainter& painter, const QRectF& area, const calc::plot::FitPlot& plot, char separator,
                      const QFont& font, const PlotAxes& axes);

}  // namespace gui
