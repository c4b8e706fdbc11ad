// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_layout/window_layout.h"

namespace calc::layout {

using calc::ControlKind;

namespace {

// Headings and column titles.
const std::vector<StaticLabel> headings = {
    {1, {24, 15, 85, 13}, "число измерений", defaultFontPixels},
    {2, {16, 61, 104, 13}, "показания приборов", defaultFontPixels},
    {3, {24, 80, 24, 13}, "U (В)", defaultFontPixels},
    {4, {75, 80, 22, 13}, "I (А)", defaultFontPixels},
    {10, {221, 0, 130, 16}, "результаты  расчетов", 13},
    {11, {176, 19, 39, 13}, "ЭДС (В)", defaultFontPixels},
    {12, {309, 22, 165, 13}, "внутреннее сопротивление (Ом)", defaultFontPixels},
    {13, {206, 41, 41, 13}, "близкие", defaultFontPixels},
    {14, {375, 41, 41, 13}, "близкие", defaultFontPixels},
    {15, {251, 69, 42, 13}, "среднее", defaultFontPixels},
    {16, {422, 69, 42, 13}, "среднее", defaultFontPixels},
    {17, {436, 325, 150, 13}, "ток короткого замыкания (А)", defaultFontPixels},
    {18, {493, 77, 40, 13}, "КПД, %", defaultFontPixels},
};

// Both ends are included: numbered(20, 23) gives 20, 21, 22, 23. A first number above the last
// gives an empty list.
std::vector<int> numbered(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// The first list is taken by value and extended, so the caller's own list stays as it was.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A column of row numbers "1", "2", ...: the labels in row order, one row
// every 20 pixels.  Two-digit numbers stand further left.
struct RowNumbers {
    // The position in this list decides the row, not the label's number: the entry at index 0 is
    // captioned "1".
    std::vector<int> labelNumbers;
    int left;
    int leftTwoDigits;
    int firstTop;
};

// The label numbers of a column need not be consecutive: in the measurement column row 3 is label
// 7 and row 4 is label 20. The seven-row columns never reach two digits, so their two left edges
// are equal.
const std::vector<RowNumbers> rowNumbers = {
    {joined({5, 6, 7}, numbered(20, 23)), 10, 10, 110},      // measurement rows
    {numbered(27, 33), 481, 481, 99},                        // efficiency rows
    {joined({24, 25, 26}, numbered(34, 51)), 147, 143, 61},  // EMF pair rows
    {numbered(52, 72), 313, 309, 58},                        // resistance pair rows
};

}  // namespace

// Only label 12 has a second form. Its letters repeat the caption in the headings table, so a
// change to one must be made in the other too.
const char* narrowCaption(const StaticLabel& label)
{
    if (label.number == 12)
        return "внут\u00ADрен\u00ADнее со\u00ADпро\u00ADтив\u00ADле\u00ADние (Ом)";
    return label.caption;
}

std::vector<StaticLabel> allStaticLabels()
{
    std::vector<StaticLabel> labels = headings;
    // Captions live as long as the program: the row numbers are kept here.
    static const std::vector<std::string> numberTexts = [] {
        // The texts are complete before the first c_str() is taken and are not changed afterwards,
        // which keeps the pointers in the returned labels valid. The longest column has 21 labels,
        // so maxPairs must not be less than that.
        std::vector<std::string> texts;
        for (int j = 1; j <= calc::maxPairs; ++j)
            texts.push_back(std::to_string(j));
        return texts;
    }();
    for (const RowNumbers& column : rowNumbers) {
        for (std::size_t i = 0; i < column.labelNumbers.size(); ++i) {
            const int j = static_cast<int>(i) + 1;
            const bool twoDigits = j >= 10;
            // Row 10 of the resistance column, for example, is label 61, at left 309 instead of
            // 313 and top 58 + 20 * 9 = 238, and is 12 pixels wide instead of 6.
            labels.push_back({column.labelNumbers[i],
                              {twoDigits ? column.leftTwoDigits : column.left, column.firstTop + rowPitch * (j - 1),
                               twoDigits ? 12 : 6, 13},
                              numberTexts[i].c_str(),
                              defaultFontPixels});
        }
    }
    return labels;
}

// Within each kind the ranges meet without a gap or an overlap: inputs 1..15 and outputs 1..94. A
// changed count therefore shifts the numbers of the columns after it. The last efficiency field is
// 88 + 6 = 94, the number oemFieldNumber holds, and its top is 96 + 20 * 6 = 216.
const std::vector<FieldColumn> fieldColumns = {
    {ControlKind::Input, 1, 1, 51, 34, 33},      // count
    {ControlKind::Input, 2, 7, 24, 103, 39},     // U, rows 1..7
    {ControlKind::Input, 9, 7, 69, 103, 40},     // I, rows 1..7
    {ControlKind::Output, 1, 21, 159, 55, 40},   // EMF per pair
    {ControlKind::Output, 22, 21, 206, 55, 40},  // chosen EMF
    {ControlKind::Output, 44, 21, 325, 55, 40},  // resistance per pair
    {ControlKind::Output, 65, 21, 376, 55, 40},  // chosen resistance
    {ControlKind::Output, 43, 1, 251, 88, 42},   // average EMF
    {ControlKind::Output, 86, 1, 422, 88, 41},   // average resistance
    {ControlKind::Output, 87, 1, 485, 349, 49},  // short-circuit current
    {ControlKind::Output, 88, 7, 493, 96, 41},   // efficiency, rows 1..7
};

const std::vector<Message> messages = {
    {calc::lbOutPut, "lbOutPut", {48, 552, 212, 19}, 16, "проверьте вводимые данные"},
    {calc::lbOutPut2, "lbOutPut2", {344, 506, 167, 16}, 13, "выберите близкие значения"},
};

// The names are repeated as strings in tabOrder(), in another order, so a renamed button must be
// renamed there as well.
const std::vector<Button> buttons = {
    {calc::bbRun, "bbRun", {325, 544, 57, 25}, "Пуск"},
    {calc::bbRun2, "bbRun2", {448, 544, 75, 25}, "Далее"},
    {calc::Button1, "Button1", {592, 544, 63, 25}, "очистить"},
};

// Each entry is one line of the memo, with sentences broken by hand; an empty entry is a blank
// line.
const std::vector<std::string> memoLines = {
    "1. введите число (количество) ",
    "измерений",
    "",
    "2. введите показания приборов",
    "    а) вольтметра U (В)",
    "    б) амперметра I (А)",
    "",
    "3. нажмите кнопку \"Пуск\"",
    "",
    "4. выберите и введите близкие ",
    "значения расчетных величин в ",
    "соответствующие столбцы",
    "",
    "5. нажмите кнопку \"Далее\"",
    "",
    "",
    "Чтобы освободить все \"поля\", ",
    "нажмите кнопку \"очистить\"",
};

// Lists 113 names: 15 inputs, 94 outputs, three buttons and the memo. The output ranges below must
// together name each number from 1 to 94 once.
std::vector<std::string> tabOrder()
{
    std::vector<std::string> order;
    auto add = [&](const char* prefix, int first, int last) {
        for (int n = first; n <= last; ++n)
            order.push_back(prefix + std::to_string(n));
    };
    add("edInput", 1, 15);
    order.insert(order.end(), {"edOutput1", "edOutput3", "edOutput2"});  // row 3 before row 2
    add("edOutput", 4, 42);
    add("edOutput", 44, 85);
    // The average EMF is held back until the chosen resistances are passed, so that the two
    // averages, 43 and 86, follow each other.
    add("edOutput", 43, 43);
    add("edOutput", 86, 94);
    order.insert(order.end(), {"bbRun", "Button1", "bbRun2", "Memo1"});
    return order;
}

}  // namespace calc::layout
