// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/form_layout.h"

namespace gui::layout {

// Gathers each caption with its font size and the width it has: labels and messages get their
// box's full width, buttons 8 pixels less, so a button 75 wide leaves 67 for its text.
std::vector<CaptionBox> captionBoxes()
{
    std::vector<CaptionBox> boxes;
    for (const StaticLabel& label : allStaticLabels())
        boxes.push_back({label.caption, label.fontPixels, label.box.width});
    for (const Message& message : messages)
        boxes.push_back({message.caption, message.fontPixels, message.box.width});
    // A button's caption stays clear of its frame.
    constexpr int buttonPadding = 8;
    for (const Button& button : buttons)
        boxes.push_back({button.caption, defaultFontPixels, button.box.width - buttonPadding});
    return boxes;
}

}  // namespace gui::layout
