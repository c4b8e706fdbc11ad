// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's cells: a number as typed keeps its digits as a number
// format, and a result's text splits into the value and U95 a teacher
// sorts by.

#include <gtest/gtest.h>

#include <string>

#include "calc/report/result_parts.h"
#include "calc/workbook/typed_number.h"

namespace {

using calc::workbook::Cell;
using calc::workbook::typedNumberCell;

// The format has one 0 after the point for each decimal typed, so "0,20" gives 0.2 with "0.00" and
// the trailing zero survives. The format is written with a point whichever separator was typed.
// Leading zeros of a fraction do not count as digits kept: 0,000000000000012345 is still a number,
// with 18 decimals, while a much longer run of decimals becomes text.
TEST(Workbook, ATypedNumberKeepsItsDigitsAsItsFormat)
{
    const struct {
        const char* typed;
        // The one decimal separator accepted for this row: "0.2" with ',' is text.
        char separator;
        Cell::Kind kind;
        double number;
        const char* format;
    } cases[] = {
        {"0,20", ',', Cell::Kind::Number, 0.2, "0.00"},
        {"-3", ',', Cell::Kind::Number, -3, "0"},
        {"1.470", '.', Cell::Kind::Number, 1.47, "0.000"},
        {"0,000000000000012345", ',', Cell::Kind::Number, 1.2345e-14, "0.000000000000000000"},
        {"123456789012345", ',', Cell::Kind::Number, 123456789012345.0, "0"},
        // More digits than a spreadsheet keeps, an exponent, a sign "+", the
        // other separator, a blank or a trailing separator: the text.
        {"1234567890123456", ',', Cell::Kind::Text, 0, ""},
        {"1,5e-3", ',', Cell::Kind::Text, 0, ""},
        {"+0,2", ',', Cell::Kind::Text, 0, ""},
        {"0.2", ',', Cell::Kind::Text, 0, ""},
        {" 0,2", ',', Cell::Kind::Text, 0, ""},
        {"1,", ',', Cell::Kind::Text, 0, ""},
        {"007", ',', Cell::Kind::Text, 0, ""},
        {"0,0000000000000000000000000000001", ',', Cell::Kind::Text, 0, ""},
        {"-00,5", ',', Cell::Kind::Text, 0, ""},
        {",5", ',', Cell::Kind::Text, 0, ""},
        {"-", ',', Cell::Kind::Text, 0, ""},
        {"∞", ',', Cell::Kind::Text, 0, ""},
        {"", ',', Cell::Kind::Empty, 0, ""},
    };
    for (const auto& c : cases) {
        const Cell cell = typedNumberCell(c.typed, c.separator);
        EXPECT_EQ(cell.kind, c.kind) << c.typed;
        // The number and format of a Text or Empty row are fillers and are not compared; for an
        // Empty row the kind is the whole check.
        if (c.kind == Cell::Kind::Number) {
            // Compared exactly, with no tolerance: the parsed value must be the same double as the
            // literal.
            EXPECT_EQ(cell.number, c.number) << c.typed;
            EXPECT_EQ(cell.format, c.format) << c.typed;
        } else if (c.kind == Cell::Kind::Text) {
            // The text stays as typed, even the leading blank of " 0,2".
            EXPECT_EQ(cell.text, c.typed);
        }
    }
}

// The value ends where the uncertainty starts, not at the first comma: "7,5, at least 0,7" gives
// "7,5" and "at least 0,7". A result in brackets with a power of ten stays whole, since the factor
// belongs to both numbers.
TEST(Workbook, AResultSplitsIntoItsValueAndUncertainty)
{
    using calc::report::resultParts;
    const struct {
        const char* text;
        const char* value;
        // After ± this is the bare number; unequal halves keep their signs and a lower bound keeps
        // its words.
        const char* uncertainty;
        // True just for the ± form. False also covers a text with no uncertainty at all, so it
        // does not by itself mean unequal halves.
        bool symmetric;
    } cases[] = {
        {"4,52 ± 0,08", "4,52", "0,08", true},
        {"-1,5 ± 0,1", "-1,5", "0,1", true},
        {"3,92 +0,20 −0,18", "3,92", "+0,20 −0,18", false},
        {"7, не менее 0,7", "7", "не менее 0,7", false},
        {"7,5, at least 0,7", "7,5", "at least 0,7", false},
        {"(1,60 ± 0,12)·10¹⁵", "(1,60 ± 0,12)·10¹⁵", "", false},
        {"—", "—", "", false},
        {"1,234", "1,234", "", false},
    };
    for (const auto& c : cases) {
        const calc::report::ResultParts parts = resultParts(c.text);
        // A text that does not split comes back whole as the value, with an empty uncertainty, so
        // nothing of it is lost.
        EXPECT_EQ(parts.value, c.value) << c.text;
        EXPECT_EQ(parts.uncertainty, c.uncertainty) << c.text;
        EXPECT_EQ(parts.symmetric, c.symmetric) << c.text;
    }
}

}  // namespace
