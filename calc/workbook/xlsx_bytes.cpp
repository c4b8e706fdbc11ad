// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/workbook/xlsx_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "calc/files/whole_file.h"
#include "calc/workbook/xlsx_library.h"

namespace calc::workbook {

namespace {

// A cell holds 32 767 characters; cut below in bytes, on a character's start.
constexpr std::size_t cellBytes = 32000;
// 64 MiB, 67 108 864 bytes: the limit handed to readWholeFile when the finished workbook is read
// back.
constexpr std::size_t maxWorkbookBytes = std::size_t{64} * 1024 * 1024;

std::string fitting(const std::string& text)
{
    if (text.size() <= cellBytes)
        return text;
    // text[end] is the first byte left out, and it exists because the text is longer than
    // cellBytes. While it continues a UTF-8 character (10xxxxxx), the cut moves back: with a
    // two-byte character at 31 999 and 32 000, end becomes 31 999 and the whole character goes.
    // With the three bytes of "…" the result is at most 32 003 bytes, so under 32 767 characters.
    std::size_t end = cellBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "…";
}

// A folder only this save uses, removed with what is in it.
class PrivateFolder {
public:
    PrivateFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the six X in place, so the pattern must be a writable string that ends
        // in them; afterwards it holds the real name. On failure path_ stays empty, which is what
        // made() and the destructor test.
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/rasthet-eds-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    // The file goes first, since rmdir removes only an empty folder. Where no workbook was
    // written, unlink just fails and its result is ignored.
    ~PrivateFolder()
    {
        if (path_.empty())
            return;
        ::unlink(file().c_str());
        ::rmdir(path_.c_str());
    }
    // A copy would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    [[nodiscard]] bool made() const { return !path_.empty(); }
    [[nodiscard]] std::string file() const { return path_ + "/workbook.xlsx"; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The formats of a workbook, one for each number format and the headings'.
class Formats {
public:
    Formats(const XlsxLibrary& xlsx, lxw_workbook* workbook) : xlsx_(xlsx), workbook_(workbook) {}

    // `top`: aligned to the top of its row, as a printed table's cells are,
    // so that a row of wrapped texts reads across.
    lxw_format* of(const Cell& cell, bool top)
    {
        const std::string key =
            std::string(cell.heading ? "b:" : "") + (cell.wrapped ? "w:" : "") + (top ? "t:" : "") + cell.format;
        if (key.empty())
            return nullptr;
        auto found = formats_.find(key);
        if (found != formats_.end())
            return found->second;
        lxw_format* format = xlsx_.addFormat(workbook_);
        if (cell.heading)
            xlsx_.setBold(format);
        if (cell.wrapped)
            xlsx_.setTextWrap(format);
        if (top)
            xlsx_.setAlign(format, LXW_ALIGN_VERTICAL_TOP);
        if (!cell.format.empty())
            xlsx_.setNumberFormat(format, cell.format.c_str());
        formats_.emplace(key, format);
        return format;
    }

private:
    const XlsxLibrary& xlsx_;
    lxw_workbook* workbook_;
    std::map<std::string, lxw_format*> formats_;
};

// The C library's numbers with a decimal point on this thread while the
// object lives.  libxlsxwriter writes each number cell with printf's "%G",
// which follows LC_NUMERIC: under a Russian locale (which the window takes
// from the environment) a cell would hold "1,5", a number no spreadsheet
// reads.  uselocale changes this thread only, so a window's other threads
// keep the user's.
class PointNumbersOnThisThread {
public:
    PointNumbersOnThisThread()
    {
        const locale_t current = ::duplocale(::uselocale(nullptr));
        if (current == nullptr)
            return;
        point_ = ::newlocale(LC_NUMERIC_MASK, "C", current);
        if (point_ == nullptr) {
            ::freelocale(current);
            return;
        }
        previous_ = ::uselocale(point_);
    }
    ~PointNumbersOnThisThread()
    {
        if (point_ == nullptr)
            return;
        ::uselocale(previous_);
        ::freelocale(point_);
    }
    PointNumbersOnThisThread(const PointNumbersOnThisThread&) = delete;
    PointNumbersOnThisThread& operator=(const PointNumbersOnThisThread&) = delete;

    // Whether the numbers are written with a point: false only where the C
    // library could not make the locale.
    [[nodiscard]] bool set() const { return point_ != nullptr; }

private:
    locale_t point_ = nullptr;
    locale_t previous_ = nullptr;
};

// Characters, not bytes: every byte of UTF-8 but its continuation bytes.
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The lines a row's wrapped cells take in their columns: a reader sizes a
// row to its text only when told, and a wrapped text would run over the
// next row.  A line holds about its width in characters.
double linesOf(const Row& row, const std::vector<double>& widths)
{
    double lines = 1;
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
        if (row[c].wrapped && widths[c] > 1)
            lines = std::max(lines, std::ceil(static_cast<double>(characters(row[c].text)) / (widths[c] - 1)));
    return std::min(lines, 40.0);
}

// A printed table's layout: its heading on every page and frozen on the
// screen, a filter on each column, A4 (paper 9) landscape, one page wide
// and as many long as it takes.
lxw_error layOutForPrint(const XlsxLibrary& xlsx, lxw_worksheet* worksheet, const Sheet& sheet)
{
    if (!sheet.printedTable || sheet.headingRow >= sheet.rows.size() || sheet.rows[sheet.headingRow].empty())
        return LXW_NO_ERROR;
    const auto heading = static_cast<lxw_row_t>(sheet.headingRow);
    const auto lastRow = static_cast<lxw_row_t>(sheet.rows.size() - 1);
    const auto lastColumn = static_cast<lxw_col_t>(sheet.rows[sheet.headingRow].size() - 1);
    xlsx.freezePanes(worksheet, heading + 1, 0);
    xlsx.setLandscape(worksheet);
    xlsx.setPaper(worksheet, 9);
    xlsx.fitToPages(worksheet, 1, 0);
    constexpr double lineHeight = 15;  // points, the default row's
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        if (const double lines = linesOf(sheet.rows[r], sheet.columnWidths); lines > 1)
            xlsx.setRow(worksheet, static_cast<lxw_row_t>(r), lines * lineHeight, nullptr);
    if (const lxw_error error = xlsx.repeatRows(worksheet, heading, heading); error != LXW_NO_ERROR)
        return error;
    return xlsx.autofilter(worksheet, heading, 0, lastRow, lastColumn);
}

// A range chart: the low and the high as series of marks without a line,
// joined at each name by the chart's high-low lines, and the value as a
// mark alone.
lxw_error addRangeChart(const XlsxLibrary& xlsx, lxw_workbook* workbook, lxw_worksheet* worksheet, const Sheet& sheet,
                        const RangeChart& c)
{
    lxw_chart* chart = xlsx.addChart(workbook, LXW_CHART_LINE);
    if (chart == nullptr)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    xlsx.setTitle(chart, c.title.c_str());
    const auto first = static_cast<lxw_row_t>(c.firstRow);
    const auto last = static_cast<lxw_row_t>(c.lastRow);
    const auto names = static_cast<lxw_col_t>(c.nameColumn);
    lxw_chart_line hidden{};
    hidden.none = 1;
    for (const std::size_t column : {c.lowColumn, c.highColumn, c.valueColumn}) {
        lxw_chart_series* series = xlsx.addSeries(chart, nullptr, nullptr);
        if (series == nullptr)
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        const auto values = static_cast<lxw_col_t>(column);
        xlsx.setCategories(series, sheet.name.c_str(), first, names, last, names);
        xlsx.setValues(series, sheet.name.c_str(), first, values, last, values);
        xlsx.setSeriesLine(series, &hidden);
        // The ends marked too, a plus each: LibreOffice draws no high-low
        // lines (and the library's dashes are no marker OOXML knows).
        xlsx.setMarkerType(series, column == c.valueColumn ? LXW_CHART_MARKER_DIAMOND : LXW_CHART_MARKER_PLUS);
        if (column == c.valueColumn)
            xlsx.setSeriesName(series, c.title.c_str());
    }
    xlsx.setHighLowLines(chart, nullptr);
    xlsx.setLegendPosition(chart, LXW_CHART_LEGEND_NONE);
    return xlsx.insertChart(worksheet, static_cast<lxw_row_t>(c.atRow), static_cast<lxw_col_t>(c.atColumn), chart);
}

lxw_error writeSheet(const XlsxLibrary& xlsx, lxw_workbook* workbook, Formats& formats, const Sheet& sheet)
{
    lxw_worksheet* worksheet = xlsx.addWorksheet(workbook, sheet.name.c_str());
    if (worksheet == nullptr)
        return LXW_ERROR_SHEETNAME_ALREADY_USED;
    for (std::size_t c = 0; c < sheet.columnWidths.size(); ++c)
        xlsx.setColumn(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), sheet.columnWidths[c], nullptr);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const Cell& cell = sheet.rows[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto column = static_cast<lxw_col_t>(c);
            lxw_error error = LXW_NO_ERROR;
            if (cell.kind == Cell::Kind::Number)
                error = xlsx.writeNumber(worksheet, row, column, cell.number, formats.of(cell, sheet.printedTable));
            else if (cell.kind == Cell::Kind::Text && !cell.text.empty())
                error = xlsx.writeString(worksheet, row, column, fitting(cell.text).c_str(),
                                         formats.of(cell, sheet.printedTable));
            if (error != LXW_NO_ERROR)
                return error;
        }
    }
    for (const RangeChart& chart : sheet.charts)
        if (const lxw_error error = addRangeChart(xlsx, workbook, worksheet, sheet, chart); error != LXW_NO_ERROR)
            return error;
    return layOutForPrint(xlsx, worksheet, sheet);
}

}  // namespace

std::variant<std::string, text::Message> xlsxBytes(const std::vector<Sheet>& sheets)
{
    const char* why = nullptr;
    const XlsxLibrary* xlsx = xlsxLibrary(&why);
    if (xlsx == nullptr)
        return text::message(text::Id::workbookNotWritten, {why});
    const PrivateFolder folder;
    if (!folder.made())
        return text::message(text::Id::workbookNotWritten, {std::strerror(errno)});
    const PointNumbersOnThisThread point;
    if (!point.set())
        return text::message(text::Id::workbookNotWritten, {std::strerror(errno)});
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(folder.path().c_str());  // the library does not write into the name
    lxw_workbook* workbook = xlsx->newWorkbook(folder.file().c_str(), &options);
    if (workbook == nullptr)
        return text::message(text::Id::workbookNotWritten, {std::strerror(errno)});
    Formats formats(*xlsx, workbook);
    lxw_error error = LXW_NO_ERROR;
    for (const Sheet& sheet : sheets)
        if (error == LXW_NO_ERROR)
            error = writeSheet(*xlsx, workbook, formats, sheet);
    // Closed whatever happened: it frees the workbook.
    const lxw_error closed = xlsx->close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return text::message(text::Id::workbookNotWritten, {xlsx->errorText(error)});
    auto bytes = files::readWholeFile(folder.file(), maxWorkbookBytes);
    if (const auto* failure = std::get_if<files::FileError>(&bytes))
        return failure->message;
    return std::move(std::get<std::string>(bytes));
}

}  // namespace calc::workbook
