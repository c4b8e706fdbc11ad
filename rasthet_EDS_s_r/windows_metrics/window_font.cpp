// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// Settles on one family and one scale in the constructor, which at() then applies to each designed
// size. Measuring the captions and making the window's fonts both go through sized(), so a size
// that was tested is rounded just as the one handed out.
QFont sized(const QString& family, double pixels)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    // Qt wants a positive pixel size, hence the floor of 1; 11 px at scale 0.95 is 10.45 and
    // becomes 10.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// Whether every caption fits its box.
bool captionsFit(const std::vector<CaptionBox>& captions, const QString& family, double scale)
{
    return std::all_of(captions.begin(), captions.end(), [&](const CaptionBox& box) {
        const QFontMetrics metrics(sized(family, box.fontPixels * scale));
        return metrics.horizontalAdvance(QString::fromUtf8(box.caption)) <= box.width;
    });
}

}  // namespace

WindowFont::WindowFont(const std::vector<CaptionBox>& captions, int defaultPixels)
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        family_ = QStringLiteral("Tahoma");
        return;
    }
    family_ = QFontInfo(sized(QStringLiteral("Sans Serif"), defaultPixels)).family();
    // Steps of 5 % that stop near 0.6 even if a caption is still too wide.
    while (scale_ > 0.6 && !captionsFit(captions, family_, scale_))
        scale_ -= 0.05;
}

QFont WindowFont::at(int designedPixels) const
{
    return sized(family_, designedPixels * scale_);
}

}  // namespace gui
