// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/static_captions.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <QPaintEvent>
#include <QPainter>

#include <map>

#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"
#include "rasthet_EDS_s_r/windows_metrics/windows_line_metrics.h"

namespace gui {

StaticCaptions::StaticCaptions(const WindowFont& font, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("captions"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    translated(this, [this] { setAccessibleName(qs(calc::text::Id::nameCaptions)); });
    setGeometry(0, 0, layout::clientWidth, layout::clientHeight);

    // Each size's font, and how much lower than Qt's its text starts, once
    // per size: the captions of a size share one font.
    struct Size {
        QFont font;
        int lower = 0;
    };
    std::map<int, Size> sizes;
    for (const layout::StaticLabel& design : layout::allStaticLabels()) {
        auto [known, added] = sizes.try_emplace(design.fontPixels);
        if (added) {
            known->second.font = font.at(design.fontPixels);
            known->second.lower = lowerToWindowsBaseline(known->second.font);
        }
        Caption caption{design.number, QString::fromUtf8(design.caption), known->second.font, {}, {}};
        // The designed boxes are tight around the captions, and Qt draws
        // Tahoma a few pixels wider: a roomier box shows nothing more, as
        // nothing is drawn behind a caption.
        caption.box =
            QRect(design.box.left, design.box.top, design.box.width + design.box.width / 4 + 4, design.box.height);
        caption.textArea = caption.box.adjusted(0, known->second.lower, 0, 0);
        captions_.push_back(std::move(caption));
    }
}

void StaticCaptions::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(QPalette::WindowText), 0));
    for (const Caption& caption : captions_) {
        if (!event->rect().intersects(caption.box))
            continue;
        painter.setClipRect(caption.box);
        painter.setFont(caption.font);
        painter.drawText(caption.textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight, caption.text);
    }
}

}  // namespace gui
