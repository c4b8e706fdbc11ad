// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

#include "calc/plot/fit_plot.h"
#include "calc/text/text.h"
#include "rasthet_EDS_s_r/widgets/plot_painter.h"

namespace gui {

// A U–I plot as a widget: it shows the plot it is given and says so to a
// screen reader; a click asks for the analysis window.
class PlotWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PlotWidget(QWidget* parent = nullptr);

    void setPlot(calc::plot::FitPlot plot, char separator, const QString& description);
    // The plot alone, its description left as it is.
    void setPlot(calc::plot::FitPlot plot, char separator);
    [[nodiscard]] const calc::plot::FitPlot& plot() const { return plot_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the axes' picture depends on: a keystroke that moves a reading
    // within the axes repaints only the data over the same picture.
    struct AxesKey {
        QSize size;
        qreal pixelRatio = 0;
        QFont font;
        char separator = 0;
        calc::text::Language language{};
        calc::plot::Axis current;
        calc::plot::Axis voltage;
        std::optional<std::string> notPlaced;
        std::optional<std::string> noLine;
        bool noPoints = false;
        bool operator==(const AxesKey& other) const;
    };
    [[nodiscard]] AxesKey axesKey(const QFont& font) const;

    calc::plot::FitPlot plot_;
    char separator_ = '.';
    std::optional<AxesKey> axesKey_;
    QImage axesPicture_;
    PlotAxes axes_;
};

}  // namespace gui
