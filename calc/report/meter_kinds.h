// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/analysis/meters.h"
#include "calc/text/text.h"

namespace calc::report {

// The words of a kind of meter, everywhere a kind is named: one row a kind,
// in the order of analysis::MeterKind.
struct MeterKindWords {
    analysis::MeterKind kind;
    // Its code: the JSON's, calc-script's, the page's and the settings'.
    const char* code;
    // Its name in a list of kinds ("класс точности").
    text::Id name;
    // Its word in a readings file and the workbook ("класс"); reading takes
    // any cell that begins with `filePrefix` or is the code.
    text::Id fileWord;
    const char* filePrefix;
    // Its two fields as typed, with the meter's unit: "1,5 %, предел 6 В".
    text::Id accuracy;
};

inline constexpr std::array<MeterKindWords, analysis::meterKindCount> meterKinds = {{
    {analysis::MeterKind::Class, "class", text::Id::kindClass, text::Id::fileKindClass, "класс",
     text::Id::classAccuracy},
    {analysis::MeterKind::Digital, "digital", text::Id::kindDigital, text::Id::fileKindDigital, "цифров",
     text::Id::digitalAccuracy},
}};

// Every kind has its row, in its place: a kind added to meters.h without
// its words does not compile.
constexpr bool everyKindInPlace()
{
    for (std::size_t k = 0; k < meterKinds.size(); ++k)
        if (static_cast<std::size_t>(meterKinds[k].kind) != k || meterKinds[k].code == nullptr)
            return false;
    return true;
}
static_assert(everyKindInPlace(), "a row of words for each kind, in the kinds' order");

inline const MeterKindWords& wordsOf(analysis::MeterKind kind)
{
    return meterKinds[static_cast<std::size_t>(kind)];
}

// The kind whose code this is.
std::optional<analysis::MeterKind> kindOfCode(std::string_view code);

// The standard classes in the language's words: "0,05; 0,1; …; 4".
std::string standardClassesText(char decimalSeparator);

}  // namespace calc::report
