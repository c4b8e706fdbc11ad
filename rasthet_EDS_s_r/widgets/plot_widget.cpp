// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/plot_widget.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "rasthet_EDS_s_r/widgets/plot_painter.h"

namespace gui {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent)
{
    // Its titles and notes are painted in the language chosen.
    translated(this, [this] {
        setAccessibleName(qs(calc::text::Id::namePlot));
        update();
    });
    setCursor(Qt::PointingHandCursor);
    // It paints every pixel of itself: nothing under it need be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::setPlot(calc::plot::FitPlot plot, char separator, const QString& description)
{
    setAccessibleDescription(description);
    setPlot(std::move(plot), separator);
}

void PlotWidget::setPlot(calc::plot::FitPlot plot, char separator)
{
    // The same plot again (a change elsewhere in the window) paints nothing.
    if (plot == plot_ && separator == separator_)
        return;
    plot_ = std::move(plot);
    separator_ = separator;
    update();
}

bool PlotWidget::AxesKey::operator==(const AxesKey& other) const
{
    return size == other.size && pixelRatio == other.pixelRatio && font == other.font && separator == other.separator &&
           language == other.language && current == other.current && voltage == other.voltage &&
           notPlaced == other.notPlaced && noLine == other.noLine && noPoints == other.noPoints;
}

PlotWidget::AxesKey PlotWidget::axesKey(const QFont& font) const
{
    return {size(),
            devicePixelRatioF(),
            font,
            separator_,
            calc::text::language(),
            plot_.currentAxis,
            plot_.voltageAxis,
            plot_.notPlaced,
            plot_.noLine,
            plot_.points.empty()};
}

void PlotWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QFont small = font();
    small.setPixelSize(std::max(9, font().pixelSize() - 2));
    // Whole, as the widget has it: a painter on a picture would take what
    // the font leaves unset from the application's font instead.
    small.setResolveMask(QFont::AllPropertiesResolved);
    // At a fractional scale a picture of whole pixels would be resampled:
    // there the plot is painted whole each time.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        paintFitPlot(painter, rect(), plot_, separator_, small);
        return;
    }
    AxesKey key = axesKey(small);
    // New axes are painted whole: their picture is kept from their second
    // paint on, when the data have moved over them, so that a window painted
    // once (at start, the main window's plot) holds no picture at all.
    if (!axesKey_ || !(*axesKey_ == key)) {
        axesPicture_ = QImage();
        axesKey_ = std::move(key);
        paintFitPlot(painter, rect(), plot_, separator_, small);
        return;
    }
    if (axesPicture_.isNull()) {
        axesPicture_ = QImage(size() * ratio, QImage::Format_RGB32);
        axesPicture_.setDevicePixelRatio(ratio);
        QPainter picture(&axesPicture_);
        axes_ = paintFitPlotAxes(picture, rect(), plot_, separator_, small);
    }
    painter.drawImage(0, 0, axesPicture_);
    paintFitPlotData(painter, rect(), plot_, separator_, small, axes_);
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace gui
