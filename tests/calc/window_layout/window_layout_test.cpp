// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_layout/window_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace calc;

std::string withoutSoftHyphens(std::string text)
{
    const std::string softHyphen = "\u00AD";
    for (std::size_t at = text.find(softHyphen); at != std::string::npos; at = text.find(softHyphen, at))
        text.erase(at, softHyphen.size());
    return text;
}

// A narrow column may break a caption but never change what it says.
TEST(WindowLayout, NarrowCaptionsReadAsTheCaptions)
{
    int hyphenated = 0;
    for (const layout::StaticLabel& label : layout::allStaticLabels()) {
        const std::string narrow = layout::narrowCaption(label);
        EXPECT_EQ(withoutSoftHyphens(narrow), label.caption) << label.number;
        hyphenated += narrow != label.caption ? 1 : 0;
    }
    // The internal resistance's title is the one too long for a phone.
    EXPECT_GE(hyphenated, 1);
}

}  // namespace
