// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/workbook/xlsx_library.h"

#include <dlfcn.h>

#include <optional>
#include <string>
#include <string_view>

namespace calc::workbook {

namespace {

// Finds libxlsxwriter at run time and hands out a table of its functions. The first call of
// xlsxLibrary runs load, which opens the library and has take look up one function after another;
// the outcome, table or reason, stays in one static Loaded that later calls share. The table is
// stored only when every lookup succeeded, so a caller given a non-null pointer need not check its
// members.
struct Loaded {
    std::optional<XlsxLibrary> library;
    std::string why;
};

// The cast takes its type from the member passed in, so the compiler cannot notice a name paired
// with the wrong member.
template <typename Function>
bool take(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));  // NOLINT: the loader's way
    return function != nullptr;
}

Loaded load()
{
    Loaded loaded;
    // A build without shared libraries (WebAssembly) names none: asking its
    // loader would end the program.
    if (std::string_view(XLSXWRITER_SONAME).empty()) {
        loaded.why = "libxlsxwriter: no shared libraries in this build";
        return loaded;
    }
    // RTLD_NOW resolves the library's undefined functions here, so one that is missing gives a
    // null handle now instead of ending the program at a later call.
    void* handle = ::dlopen(XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = ::dlerror();
        // dlerror may return null, which a std::string cannot be assigned from.
        loaded.why = error != nullptr ? error : XLSXWRITER_SONAME;
        return loaded;
    }
    XlsxLibrary l{};
    // The chain stops at the first name not found; the members after it stay null from l{}.
    const bool all =
        take(handle, "workbook_new_opt", l.newWorkbook) && take(handle, "workbook_add_worksheet", l.addWorksheet) &&
        take(handle, "workbook_add_format", l.addFormat) && take(handle, "workbook_close", l.close) &&
        take(handle, "format_set_bold", l.setBold) && take(handle, "format_set_num_format", l.setNumberFormat) &&
        take(handle, "worksheet_set_column", l.setColumn) && take(handle, "worksheet_write_number", l.writeNumber) &&
        take(handle, "worksheet_write_string", l.writeString) && take(handle, "lxw_strerror", l.errorText) &&
        take(handle, "format_set_text_wrap", l.setTextWrap) && take(handle, "format_set_align", l.setAlign) &&
        take(handle, "worksheet_freeze_panes", l.freezePanes) && take(handle, "worksheet_autofilter", l.autofilter) &&
        take(handle, "worksheet_set_landscape", l.setLandscape) && take(handle, "worksheet_set_paper", l.setPaper) &&
        take(handle, "worksheet_fit_to_pages", l.fitToPages) && take(handle, "worksheet_repeat_rows", l.repeatRows) &&
        take(handle, "worksheet_set_row", l.setRow) && take(handle, "workbook_add_chart", l.addChart) &&
        take(handle, "chart_add_series", l.addSeries) && take(handle, "chart_series_set_categories", l.setCategories) &&
        take(handle, "chart_series_set_values", l.setValues) &&
        take(handle, "chart_series_set_name", l.setSeriesName) &&
        take(handle, "chart_series_set_line", l.setSeriesLine) &&
        take(handle, "chart_series_set_marker_type", l.setMarkerType) &&
        take(handle, "chart_set_high_low_lines", l.setHighLowLines) &&
        take(handle, "chart_title_set_name", l.setTitle) &&
        take(handle, "chart_legend_set_position", l.setLegendPosition) &&
        take(handle, "worksheet_insert_chart", l.insertChart);
    if (!all) {
        loaded.why = std::string(XLSXWRITER_SONAME) + ": a function is missing";
        return loaded;
    }
    // Kept loaded for the rest of the run.
    loaded.library = l;
    return loaded;
}

}  // namespace

const XlsxLibrary* xlsxLibrary(const char** why)
{
    // A failure is kept too: later calls repeat its reason and do not try again.
    static const Loaded loaded = load();
    // Points into the static, so it outlives the call; after a successful load it is an empty
    // string, not null.
    if (why != nullptr)
        *why = loaded.why.c_str();
    return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace calc::workbook
