// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

namespace {

constexpr int gap = 8;

// `size` at `corner`, moved along the other axis to stay on the screen.
QRect keptOn(const QRect& screen, QPoint corner, const QSize& size)
{
    corner.setX(std::clamp(corner.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    corner.setY(std::clamp(corner.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return {corner, size};
}

// The screen's room on each side of the main window, a gap away from it.
std::array<QRect, 4> freeSides(const QRect& main, const QRect& screen)
{
    return {QRect(QPoint(main.right() + 1 + gap, screen.top()), screen.bottomRight()),
            QRect(screen.topLeft(), QPoint(main.left() - 1 - gap, screen.bottom())),
            QRect(QPoint(screen.left(), main.bottom() + 1 + gap), screen.bottomRight()),
            QRect(screen.topLeft(), QPoint(screen.right(), main.top() - 1 - gap))};
}

}  // namespace

QRect placeBeside(const QRect& mainFrame, const QSize& size, const QSize& minimum, const QRect& screen)
{
    // Beside the main window's corner, in the order a reader looks.
    const QPoint corners[] = {{mainFrame.right() + 1 + gap, mainFrame.top()},
                              {mainFrame.left() - gap - size.width(), mainFrame.top()},
                              {mainFrame.left(), mainFrame.bottom() + 1 + gap},
                              {mainFrame.left(), mainFrame.top() - gap - size.height()}};
    for (const QPoint& corner : corners) {
        const QRect placed = keptOn(screen, corner, size);
        if (screen.contains(placed) && !placed.intersects(mainFrame))
            return placed;
    }
    // The free side with the most room, the window made to fit it.
    QRect best;
    for (const QRect& side : freeSides(mainFrame, screen)) {
        const QSize fitted = size.boundedTo(side.size());
        if (side.isValid() && fitted.width() >= minimum.width() && fitted.height() >= minimum.height() &&
            fitted.width() * fitted.height() > best.width() * best.height())
            best = keptOn(side, side.topLeft(), fitted);
    }
    if (best.isValid())
        return best;
    // No room anywhere: over the main window, from the screen's bottom right.
    const QSize fitted = size.boundedTo(screen.size());
    return keptOn(screen, screen.bottomRight() - QPoint(fitted.width(), fitted.height()) + QPoint(1, 1), fitted);
}

// The frame a window of `main`'s kind has around its contents: the main
// window's own frame margins, the frame not being known before the window
// is shown.
QMargins frameOf(const QWidget* main)
{
    return {main->geometry().left() - main->frameGeometry().left(),
            main->geometry().top() - main->frameGeometry().top(),
            main->frameGeometry().right() - main->geometry().right(),
            main->frameGeometry().bottom() - main->geometry().bottom()};
}

void restorePlacement(QWidget* window, const QWidget* main, const QString& key)
{
    // Where the user left it: Qt brings it back onto a screen that changed.
    const QByteArray saved = ProgramSettings().value(key).toByteArray();
    if (!saved.isEmpty() && window->restoreGeometry(saved))
        return;
    const QScreen* screen = main->screen();
    if (screen == nullptr)
        return;
    const QMargins frame = frameOf(main);
    const QRect placed = placeBeside(main->frameGeometry(), window->size().grownBy(frame),
                                     window->minimumSizeHint().grownBy(frame), screen->availableGeometry());
    window->resize(placed.size().shrunkBy(frame));
    window->move(placed.topLeft());
}

void rememberPlacement(const QWidget* window, const QString& key)
{
    ProgramSettings().setValue(key, window->saveGeometry());
}

}  // namespace gui
