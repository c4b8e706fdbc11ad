// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/screen_fit.h"

#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace gui {

// Fits a window to a small screen. Two functions only compute, one the client size and one the
// position, while the third rebuilds the window's widget tree around a scroll area. The canvas
// keeps the designed size, so the children's old geometry stays valid on it.
QSize fittedClientSize(const QSize& designed, const QMargins& frame, const QRect& available, int scrollBar)
{
    const QSize room = available.size().shrunkBy(frame);
    QSize fitted = designed.boundedTo(room);
    // Room for the scroll bar beside the controls, where the screen has it.
    if (fitted.height() < designed.height())
        fitted.setWidth(std::min(designed.width() + scrollBar, room.width()));
    // A height already cut stays at the room's height here, since the room is then lower than
    // designed.
    if (fitted.width() < designed.width())
        fitted.setHeight(std::min(designed.height() + scrollBar, room.height()));
    // A frame larger than the free area makes the room negative, so the size stops at 1 by 1.
    return fitted.expandedTo(QSize(1, 1));
}

QPoint keptOnScreen(const QRect& frame, const QRect& available)
{
    // QRect's right() is left + width - 1, hence the + 1. The max keeps clamp's bounds in order: a
    // frame too large for the screen goes to its top left corner.
    return {
        std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())),
        std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height()))};
}

QScrollArea* scrolledContents(QWidget* window, const QSize& designed)
{
    // The tab order as it is, to be set again once the controls have moved.
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window && w != nullptr; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("formScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control as designed
    area->setWidgetResizable(false);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("formCanvas"));
    canvas->setPalette(window->palette());
    canvas->setAutoFillBackground(true);
    canvas->setFont(window->font());
    canvas->setFixedSize(designed);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == area || child->isWindow())
            continue;
        // Read before setParent, which hides the child and moves it to (0, 0).
        const bool shown = !child->isHidden();
        const QRect place = child->geometry();
        child->setParent(canvas);
        child->setGeometry(place);
        child->setVisible(shown);
    }
    area->setWidget(canvas);
    area->setGeometry(window->rect());
    area->show();
    for (std::size_t j = 1; j < chain.size(); ++j)
        QWidget::setTabOrder(chain[j - 1], chain[j]);
    return area;
}

}  // namespace gui
