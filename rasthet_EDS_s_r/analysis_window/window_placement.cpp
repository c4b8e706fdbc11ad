// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

namespace {

constexpr int gap = 8;
constexpr int cascade = 32;

}  // namespace

QPoint placeBeside(const QRect& mainFrame, const QSize& size, const QRect& screen)
{
    const int top =
        std::clamp(mainFrame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    if (mainFrame.right() + 1 + gap + size.width() <= screen.right() + 1)
        return {mainFrame.right() + 1 + gap, top};
    const int left =
        std::clamp(mainFrame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    if (mainFrame.bottom() + 1 + gap + size.height() <= screen.bottom() + 1)
        return {left, mainFrame.bottom() + 1 + gap};
    const int x = std::clamp(mainFrame.left() + cascade, screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(mainFrame.top() + cascade, screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void restorePlacement(QWidget* window, const QWidget* main, const QString& key)
{
    const QByteArray saved = ProgramSettings().value(key).toByteArray();
    if (!saved.isEmpty() && window->restoreGeometry(saved))
        return;
    const QScreen* screen = main->screen();
    if (screen == nullptr)
        return;
    // The frame is not known before the window is shown: the main window's
    // own frame margins stand for it.
    const QMargins frame(main->geometry().left() - main->frameGeometry().left(),
                         main->geometry().top() - main->frameGeometry().top(),
                         main->frameGeometry().right() - main->geometry().right(),
                         main->frameGeometry().bottom() - main->geometry().bottom());
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner = placeBeside(main->frameGeometry(), outer, screen->availableGeometry());
    window->move(corner);
}

void rememberPlacement(const QWidget* window, const QString& key)
{
    ProgramSettings().setValue(key, window->saveGeometry());
}

}  // namespace gui
