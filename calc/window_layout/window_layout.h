// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/controls.h"

// The designed layout of the window, in pixels at 96 dots per inch from the
// top left corner of the client area.  Every front end builds the window
// from these tables: the Qt window, the page.
namespace calc::layout {

constexpr int clientLeft = 37;
constexpr int clientTop = 99;
constexpr int clientWidth = 792;
constexpr int clientHeight = 616;
constexpr int backgroundRgb[3] = {192, 220, 192};
constexpr int defaultFontPixels = 11;
constexpr const char* windowCaption = "Расчеты ЭДС и внутреннего сопротивления";

struct Box {
    int left;
    int top;
    int width;
    int height;
};

struct StaticLabel {
    int number;  // LabelN
    Box box;
    const char* caption;
    int fontPixels;
};

// Every static label: the headings and column titles, then the row numbers.
std::vector<StaticLabel> allStaticLabels();

// A label's caption as a phone's narrow column may break it: with soft
// hyphens (U+00AD) where Russian breaks its long words, since a browser may
// have no Russian hyphenation of its own; the caption itself where it needs
// none.  Shown the same where it does not break.
const char* narrowCaption(const StaticLabel& label);

constexpr int rowPitch = 20;

// A column of fields, numbered consecutively, one row every 20 pixels.
struct FieldColumn {
    calc::ControlKind kind;
    int firstNumber;
    int count;
    int left;
    int firstTop;
    int width;
};
constexpr int fieldHeight = 21;
extern const std::vector<FieldColumn> fieldColumns;

// The efficiency field of row 7, which takes at most this many typed
// characters, converted through the OEM code page.
constexpr int oemFieldNumber = 94;
constexpr int oemFieldTypedLimit = 16;

struct Message {
    calc::ControlId id;
    const char* name;
    Box box;
    int fontPixels;
    const char* caption;
};
extern const std::vector<Message> messages;

struct Button {
    calc::ControlId id;
    const char* name;
    Box box;
    const char* caption;
};
extern const std::vector<Button> buttons;

constexpr Box memoBox{592, 49, 180, 252};
extern const std::vector<std::string> memoLines;

// The additions in the free area: the U–I plot and "анализ", which comes
// last in keyboard order.
constexpr Box analysisPlotBox{545, 345, 240, 190};
constexpr Box analysisButtonBox{680, 544, 90, 25};

// Object names in keyboard order, first to last.
std::vector<std::string> tabOrder();

}  // namespace calc::layout
