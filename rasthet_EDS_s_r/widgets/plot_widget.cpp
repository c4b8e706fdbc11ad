// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/plot_widget.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <QMouseEvent>
#include <QPainter>

#include "rasthet_EDS_s_r/widgets/plot_painter.h"

namespace gui {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent)
{
    translated(this, [this] { setAccessibleName(qs(calc::text::Id::namePlot)); });
    setCursor(Qt::PointingHandCursor);
}

void PlotWidget::setPlot(calc::plot::FitPlot plot, char separator, const QString& description)
{
    plot_ = std::move(plot);
    separator_ = separator;
    setAccessibleDescription(description);
    update();
}

void PlotWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QFont small = font();
    small.setPixelSize(std::max(9, font().pixelSize() - 2));
    paintFitPlot(painter, rect(), plot_, separator_, small);
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace gui
