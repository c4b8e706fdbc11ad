// SPDX-License-Identifier: GPL-3.0-or-later
// Every quantity of the analysis's table reaches every output: the view
// the window, the page and calc-script render, its JSON, the clipboard,
// the printed report, the workbook, the analysis's JSON and the teacher's
// report.  Built once more with a fifth quantity (ctest's added_quantity),
// it shows that adding a row to the table is all a new quantity takes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/analysis/quantities.h"
#include "calc/lab_view/lab_view.h"
#include "calc/lab_view/lab_view_json.h"
#include "calc/lab_work/headless_window.h"
#include "calc/report/analysis_json.h"
#include "calc/report/clipboard_sections.h"
#include "calc/report/printed_sections.h"
#include "calc/report/quantity_names.h"
#include "calc/report/results_table.h"
#include "calc/report/sections.h"
#include "calc/teacher_report/file_summary.h"
#include "calc/teacher_report/summary_cells.h"
#include "calc/teacher_report/summary_table.h"
#include "calc/workbook/lab_workbook.h"

namespace {

using namespace calc;

// An empty part is found in any text, so a check made with this says something only while the name
// or key looked for is not empty.
bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Puts each cell on a line of its own, so a name is found only inside one cell and never pieced
// together from two neighbours.
std::string textOf(const std::vector<workbook::Sheet>& sheets)
{
    std::string all;
    for (const workbook::Sheet& sheet : sheets)
        for (const workbook::Row& row : sheet.rows)
            for (const workbook::Cell& cell : row)
                all += cell.text + "\n";
    return all;
}

std::string textOf(const std::vector<report::PrintedSection>& sections)
{
    std::string all;
    for (const report::PrintedSection& section : sections)
        all += section.heading + "\n" + section.body + "\n";
    return all;
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += text + "\n";
    return all;
}

// The heading's fields and the first row's, split at every ';': the
// results' columns come before any field that is quoted.
std::vector<std::vector<std::string>> firstFieldsOf(const std::string& csv)
{
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    // Two rounds: the heading line, then the first row.
    for (int k = 0; k < 2; ++k) {
        const std::size_t end = csv.find('\n', start);
        std::vector<std::string> fields;
        std::size_t from = start;
        // The loop ends at the first ';' past the line's end, or when find returns npos, which is
        // never below end. A field is stored only when a ';' closes it, so "a;b;c" gives "a" and
        // "b" and drops "c".
        for (std::size_t at = csv.find(';', from); at < end; at = csv.find(';', from)) {
            fields.push_back(csv.substr(from, at - from));
            from = at + 1;
        }
        lines.push_back(fields);
        start = end + 1;
    }
    return lines;
}

// A missing field gives fields.size(), one past the last index, so the caller must compare the
// result with a size before indexing.
std::size_t indexIn(const std::vector<std::string>& fields, const std::string& field)
{
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (fields[k] == field)
            return k;
    return fields.size();
}

class EveryQuantity : public testing::Test {
protected:
    // Declared before lab, since members are built in this order and lab is constructed from
    // window. The decimal comma matches the way the readings are typed below.
    HeadlessWindow window{NumberFormat{','}};
    LabWork lab{window};

    void SetUp() override
    {
        lab.type(countField(), "4");
        // Four points close to a falling line: for each 0,10 more current the voltage drops by
        // 0,10, then 0,09, then 0,12. The test below needs the analysis to end with Status::Ok.
        const char* U[] = {"1,45", "1,35", "1,26", "1,14"};
        const char* I[] = {"0,10", "0,20", "0,30", "0,40"};
        // The fields are numbered from 1 and the arrays from 0, hence k - 1.
        for (int k = 1; k <= 4; ++k) {
            lab.type(voltageField(k), U[k - 1]);
            lab.type(currentField(k), I[k - 1]);
        }
        lab.setMeters({analysis::MeterEntry::ofClass("1,5", "3"), analysis::MeterEntry::digital("0,5", "2")});
    }
};

TEST_F(EveryQuantity, TheTableHoldsTheQuantitiesTheBuildWasAskedFor)
{
    // Without the variable the count must be 4; a build with another number of rows has to set it.
    const char* expected = std::getenv("EXPECTED_QUANTITIES");
    EXPECT_EQ(analysis::quantityCount, expected ? std::stoul(expected) : 4U);
}

TEST_F(EveryQuantity, ReachesEveryOutput)
{
    const analysis::Analysis a = lab.analysis();
    ASSERT_EQ(a.status, analysis::Status::Ok);
    // This one result goes to the view, the clipboard, the print, the workbook and the JSON. The
    // teacher's report works from the saved file instead and is given the same 20000 and 5000.
    const auto mc = analysis::lineMonteCarlo(a, 20000, 5000);
    ASSERT_TRUE(mc);
    const view::LabView shown = view::labView(lab, {view::MonteCarloShown::State::Done, mc}, text::Language::Russian);
    const std::string viewJson = view::labViewJson(shown);
    const NumberFormat format{','};
    const std::vector<report::Section> clipboard =
        report::clipboardSections(lab.header(), window.controls(), lab.meters(), a, mc, format);
    const std::string printed =
        textOf(report::printedSections({a, mc, window.controls(), lab.meters(), lab.header(), format}));
    const std::string workbookText =
        textOf(workbook::labWorkbook({window.controls(), format, a, mc, lab.header(), lab.meters()}));
    const std::string json = report::analysisJson(a, mc, lab.header(), format);

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "every_quantity.csv";
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before summarizeFile reads it.
    std::ofstream(file, std::ios::binary) << std::get<std::string>(lab.bytesToSave());
    const teacher_report::FileSummary summary = teacher_report::summarizeFile(file.string(), {20000, 5000});
    ASSERT_FALSE(summary.failure) << *summary.failure;
    const std::string columns = joined(teacher_report::summaryColumns());
    const std::string csv = teacher_report::summaryTable({summary}, teacher_report::Format::Csv);
    const std::string summaryJson = teacher_report::summaryTable({summary}, teacher_report::Format::Json);

    const std::vector<std::vector<std::string>> headingAndFirstRow = firstFieldsOf(csv);
    std::size_t rowsWithAName = 0;
    for (const analysis::Quantity q : analysis::allQuantities) {
        const std::string name = report::quantityHeading(q);
        const std::string key = std::string(analysis::definitionOf(q).key);
        // Adds the key to any failure message in this round, so that it tells which quantity is
        // missing.
        SCOPED_TRACE(key);
        // Fatal, because the next line indexes with this value: the view's rows are expected in
        // the table's own order.
        ASSERT_LT(analysis::indexOf(q), shown.results.size());
        const view::ResultRow& row = shown.results[analysis::indexOf(q)];
        EXPECT_EQ(row.code, key);
        EXPECT_EQ(row.cells.front(), name);
        ASSERT_TRUE(row.value);
        EXPECT_NE(row.cells[1], "—") << "a fitted line gives every quantity a value";
        rowsWithAName += row.cells.front() == name;
        EXPECT_TRUE(holds(viewJson, name));
        // The name and the view's own value text must stand side by side, parted by a tab, so the
        // clipboard has to format the number just as the window does.
        EXPECT_TRUE(holds(report::tabSeparated(clipboard), name + "\t" + row.cells[1]));
        EXPECT_TRUE(holds(report::html(clipboard), name));
        EXPECT_TRUE(holds(printed, name));
        EXPECT_TRUE(holds(workbookText, name));
        EXPECT_TRUE(holds(json, "\"" + key + "\":{"));
        EXPECT_TRUE(holds(columns, name));
        EXPECT_TRUE(summary.results[analysis::indexOf(q)].value) << "the teacher's report has its value";
        // The name's place in the heading line picks the field of the first row, so the value is
        // checked under its own column.
        const std::size_t column = indexIn(headingAndFirstRow[0], name);
        ASSERT_LT(column, headingAndFirstRow[1].size()) << csv;
        EXPECT_FALSE(headingAndFirstRow[1][column].empty()) << csv;
        EXPECT_TRUE(holds(summaryJson, "\"" + key + "\":{"));
    }
    // The name checks in the loop do not stop the test, so this also counts the matching rows and
    // shows that the loop covered quantityCount quantities.
    EXPECT_EQ(rowsWithAName, analysis::quantityCount);
    EXPECT_EQ(shown.results.size(), report::resultRowCount) << "the analysis window is as tall as this";
}

}  // namespace
