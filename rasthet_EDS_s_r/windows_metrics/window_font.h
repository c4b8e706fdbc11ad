// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace gui {

// Wine's Tahoma, where fonts-wine is installed.
inline constexpr const char* tahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

// The face of the window at `pixels` of its designed size: Tahoma where it
// exists; elsewhere a sans face, scaled down until every caption fits its
// designed box.
class WindowFont {
public:
    WindowFont();
    [[nodiscard]] QFont at(int designedPixels) const;

private:
    QString family_;
    double scale_ = 1.0;
};

}  // namespace gui
