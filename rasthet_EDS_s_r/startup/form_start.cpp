// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/form_start.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/startup/window_icon.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

namespace gui {

namespace {

// A window manager's usual frame, for as long as the window's own is not
// known.
constexpr QMargins usualFrame{4, 30, 4, 4};

// The designed window scrolls inside what the screen holds of it, where
// the scale makes it larger than the screen.
void fitTheScreen(TForm1* form)
{
    const QScreen* screen = form->screen();
    if (screen == nullptr)
        return;
    const QRect frame = form->frameGeometry();
    const QRect inside = form->geometry();
    const QMargins margins = frame == inside
                                 ? usualFrame
                                 : QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                                            frame.right() - inside.right(), frame.bottom() - inside.bottom());
    form->fitScreen(screen->availableGeometry(), margins);
}

}  // namespace

std::unique_ptr<TForm1> showFormBeforeBuilding()
{
    std::unique_ptr<TForm1> form(new TForm1(TForm1::Unbuilt{}, &QLocale::system));
    form->show();
    // Queued, the build runs once the map request has gone to the display,
    // normally before the display's first expose is handled.
    TForm1* shown = form.get();
    QMetaObject::invokeMethod(
        shown,
        [shown] {
            // A line edit and the memo lay out their first, empty text in the
            // application's font before they take the window's.  With the
            // window's font as the application's meanwhile, the desktop's sans
            // face is never looked up; the other windows keep the desktop's.
            const QFont desktopFont = QApplication::font();
            QApplication::setFont(
                WindowFont(layout::captionBoxes(), layout::defaultFontPixels).at(layout::defaultFontPixels));
            shown->buildControls();
            QApplication::setFont(desktopFont);
            fitTheScreen(shown);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(0, shown, [shown] { shown->setWindowIcon(windowIcon()); });
    return form;
}

}  // namespace gui
