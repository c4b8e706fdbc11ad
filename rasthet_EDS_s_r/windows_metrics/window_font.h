// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include <vector>

namespace gui {

// A caption the window must fit into its box: at its designed size in
// pixels, within the box's width.
struct CaptionBox {
    const char* caption;  // UTF-8
    int fontPixels;
    int width;
};

// Wine's Tahoma, where fonts-wine is installed.
inline constexpr const char* tahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

// The face of the window at `pixels` of its designed size: Tahoma where it
// exists; elsewhere a sans face, scaled down until every caption fits its
// designed box.
class WindowFont {
public:
    WindowFont(const std::vector<CaptionBox>& captions, int defaultPixels);
    [[nodiscard]] QFont at(int designedPixels) const;

private:
    QString family_;
    double scale_ = 1.0;
};

}  // namespace gui
