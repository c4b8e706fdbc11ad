// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "rasthet_EDS_s_r/form/form_layout.h"

namespace gui {

namespace {

QFont sized(const QString& family, double pixels)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// Whether every static caption, message and button text fits its box.
bool captionsFit(const QString& family, double scale)
{
    auto fits = [&](const char* caption, int designedPixels, int width) {
        const QFontMetrics metrics(sized(family, designedPixels * scale));
        return metrics.horizontalAdvance(QString::fromUtf8(caption)) <= width;
    };
    for (const auto& label : layout::allStaticLabels())
        if (!fits(label.caption, label.fontPixels, label.box.width))
            return false;
    for (const auto& message : layout::messages)
        if (!fits(message.caption, message.fontPixels, message.box.width))
            return false;
    constexpr int buttonPadding = 8;
    for (const auto& button : layout::buttons)
        if (!fits(button.caption, layout::defaultFontPixels, button.box.width - buttonPadding))
            return false;
    return true;
}

}  // namespace

WindowFont::WindowFont()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        family_ = QStringLiteral("Tahoma");
        return;
    }
    family_ = QFontInfo(sized(QStringLiteral("Sans Serif"), layout::defaultFontPixels)).family();
    while (scale_ > 0.6 && !captionsFit(family_, scale_))
        scale_ -= 0.05;
}

QFont WindowFont::at(int designedPixels) const
{
    return sized(family_, designedPixels * scale_);
}

}  // namespace gui
