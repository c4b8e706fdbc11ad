// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "calc/plot/fit_plot.h"

namespace gui {

// A U–I plot as a widget: it shows the plot it is given and says so to a
// screen reader; a click asks for the analysis window.
class PlotWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PlotWidget(QWidget* parent = nullptr);

    void setPlot(calc::plot::FitPlot plot, char separator, const QString& description);
    [[nodiscard]] const calc::plot::FitPlot& plot() const { return plot_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    calc::plot::FitPlot plot_;
    char separator_ = '.';
};

}  // namespace gui
