// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace gui {

class WindowFont;

// The window's headings, column titles and row numbers, all painted by one
// widget behind the controls: ninety labels cost milliseconds at start-up
// for text that never changes.  Each caption is drawn as a top-aligned label
// with its baseline at the font's Windows ascent.  Screen readers know the
// fields by their accessible names, which carry the captions' words.
class StaticCaptions final : public QWidget {
public:
    struct Caption {
        int number;  // LabelN of the design
        QString text;
        QFont font;
        QRect box;       // the label's box
        QRect textArea;  // where the text is laid out in it
    };

    StaticCaptions(const WindowFont& font, QWidget* parent);

    [[nodiscard]] const std::vector<Caption>& captions() const { return captions_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Caption> captions_;
};

}  // namespace gui
