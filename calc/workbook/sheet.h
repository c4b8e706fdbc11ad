// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A workbook as the program writes it: sheets of rows of cells, each a text
// or a number with the format that shows its digits.
namespace calc::workbook {

struct Cell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    std::string text;    // a text cell's text
    double number = 0;   // a number cell's value
    std::string format;  // its number format, "0.00"
    bool heading = false;
    bool wrapped = false;  // a long text broken into lines within its column

    static Cell ofText(std::string text) { return {Kind::Text, std::move(text), 0, {}, false}; }
    static Cell ofHeading(std::string text) { return {Kind::Text, std::move(text), 0, {}, true}; }
    static Cell ofNumber(double number, std::string format)
    {
        return {Kind::Number, {}, number, std::move(format), false};
    }
};

using Row = std::vector<Cell>;

// A chart of one quantity over a sheet's rows: at each row's name a mark
// at the value and a line from its low to its high (a line chart's
// high-low lines: the library draws no error bars of a point's own).
struct RangeChart {
    std::string title;
    std::size_t firstRow = 0;  // the rows of the data, the last included
    std::size_t lastRow = 0;
    std::size_t nameColumn = 0;
    std::size_t lowColumn = 0;
    std::size_t valueColumn = 0;
    std::size_t highColumn = 0;
    std::size_t atRow = 0;  // where the chart's corner stands
    std::size_t atColumn = 0;
};

struct Sheet {
    std::string name;
    std::vector<Row> rows;
    std::vector<double> columnWidths;  // in characters; the rest as the reader likes
    // A table under its heading row, as a teacher prints it: the heading
    // frozen and repeated on every page, a filter on each column, A4
    // landscape, one page wide.
    bool printedTable = false;
    std::size_t headingRow = 0;
    std::vector<RangeChart> charts{};
};

}  // namespace calc::workbook
