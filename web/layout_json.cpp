// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/layout_json.h"

#include <vector>

#include "calc/controls.h"
#include "calc/json_text.h"
#include "calc/window_layout/window_layout.h"

namespace web {

namespace {

// The order left, top, width, height is the whole contract: the array has no keys, so a reader
// takes each number by its position.
std::string box(const calc::layout::Box& b)
{
    return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width) + "," +
           std::to_string(b.height) + "]";
}

// Unrolls each column into one object per row. Row i takes number firstNumber + i and top firstTop
// + rowPitch * i, so a column with firstNumber 5 and count 3 yields 5, 6 and 7; a count of zero
// yields nothing.
std::string fieldsJson()
{
    std::string out = "[";
    bool first = true;
    for (const calc::layout::FieldColumn& column : calc::layout::fieldColumns) {
        for (int i = 0; i < column.count; ++i) {
            const int number = column.firstNumber + i;
            // The kind picks which numbering the number belongs to; a column of any kind but Input
            // is named as an output.
            const calc::ControlId id =
                column.kind == calc::ControlKind::Input ? calc::edInput(number) : calc::edOutput(number);
            // The separator is wrapped in std::string because two plain literals cannot be joined
            // with +. The flag spans all columns, so the comma also falls between the last row of
            // one and the first of the next.
            out += std::string(first ? "" : ",") + "{\"name\":" + calc::jsonString(calc::controlName(id)) +
                   ",\"box\":" +
                   box({column.left, column.firstTop + calc::layout::rowPitch * i, column.width,
                        calc::layout::fieldHeight}) +
                   "}";
            first = false;
        }
    }
    return out + "]";
}

std::string labelsJson()
{
    std::string out = "[";
    bool first = true;
    for (const calc::layout::StaticLabel& label : calc::layout::allStaticLabels()) {
        const std::string narrow = calc::layout::narrowCaption(label);
        // The name is the word Label and a number, which needs no escaping, while the captions go
        // through jsonString. The second raw literal begins with the quote that closes the name.
        out += std::string(first ? "" : ",") + R"({"name":"Label)" + std::to_string(label.number) + R"(","box":)" +
               box(label.box) + ",\"font\":" + std::to_string(label.fontPixels) +
               ",\"caption\":" + calc::jsonString(label.caption) + ",\"narrow\":" + calc::jsonString(narrow) + "}";
        first = false;
    }
    return out + "]";
}

// Keeps the order of the texts and escapes each one; an empty list gives [], which is still valid
// JSON.
std::string listJson(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i > 0 ? "," : "") + calc::jsonString(texts[i]);
    return out + "]";
}

}  // namespace

std::string layoutJson()
{
    using namespace calc::layout;  // NOLINT(google-build-using-namespace): the tables read here
    // Messages and buttons are built ahead of the return, in table order. A message carries its
    // own font size; a button's object has none.
    std::string messagesJson = "[";
    for (std::size_t i = 0; i < messages.size(); ++i)
        messagesJson += std::string(i > 0 ? "," : "") + "{\"name\":" + calc::jsonString(messages[i].name) +
                        ",\"box\":" + box(messages[i].box) + ",\"font\":" + std::to_string(messages[i].fontPixels) +
                        ",\"caption\":" + calc::jsonString(messages[i].caption) + "}";
    messagesJson += "]";
    std::string buttonsJson = "[";
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttonsJson += std::string(i > 0 ? "," : "") + "{\"name\":" + calc::jsonString(buttons[i].name) +
                       ",\"box\":" + box(buttons[i].box) + ",\"caption\":" + calc::jsonString(buttons[i].caption) + "}";
    buttonsJson += "]";
    // One object is joined by hand, so commas and braces must balance across the pieces: the memo
    // object opened in the raw literal is closed by the brace that starts the oemField piece. The
    // background is an array of its three components in table order.
    return "{\"caption\":" + calc::jsonString(windowCaption) + ",\"width\":" + std::to_string(clientWidth) +
           ",\"height\":" + std::to_string(clientHeight) + ",\"background\":[" + std::to_string(backgroundRgb[0]) +
           "," + std::to_string(backgroundRgb[1]) + "," + std::to_string(backgroundRgb[2]) +
           "],\"font\":" + std::to_string(defaultFontPixels) + ",\"fields\":" + fieldsJson() +
           ",\"labels\":" + labelsJson() + ",\"messages\":" + messagesJson + ",\"buttons\":" + buttonsJson +
           R"(,"memo":{"box":)" + box(memoBox) + ",\"lines\":" + listJson(memoLines) +
           "},\"oemField\":" + calc::jsonString(calc::controlName(calc::edOutput(oemFieldNumber))) +
           ",\"oemLimit\":" + std::to_string(oemFieldTypedLimit) + ",\"plot\":" + box(analysisPlotBox) +
           ",\"tabOrder\":" + listJson(tabOrder()) + "}";
}

}  // namespace web
