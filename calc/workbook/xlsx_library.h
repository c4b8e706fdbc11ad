// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xlsxwriter.h>

// libxlsxwriter, loaded the first time a workbook is written: the program
// starts without it (and without the libraries it pulls in, libcrypto
// among them, some 1,6 MB of memory).
namespace calc::workbook {

struct XlsxLibrary {
    decltype(&workbook_new_opt) newWorkbook;
    decltype(&workbook_add_worksheet) addWorksheet;
    decltype(&workbook_add_format) addFormat;
    decltype(&workbook_close) close;
    decltype(&format_set_bold) setBold;
    decltype(&format_set_num_format) setNumberFormat;
    decltype(&worksheet_set_column) setColumn;
    decltype(&worksheet_write_number) writeNumber;
    decltype(&worksheet_write_string) writeString;
    decltype(&lxw_strerror) errorText;
    decltype(&format_set_text_wrap) setTextWrap;
    decltype(&format_set_align) setAlign;
    decltype(&worksheet_freeze_panes) freezePanes;
    decltype(&worksheet_autofilter) autofilter;
    decltype(&worksheet_set_landscape) setLandscape;
    decltype(&worksheet_set_paper) setPaper;
    decltype(&worksheet_fit_to_pages) fitToPages;
    decltype(&worksheet_repeat_rows) repeatRows;
    decltype(&worksheet_set_row) setRow;
    decltype(&workbook_add_chart) addChart;
    decltype(&chart_add_series) addSeries;
    decltype(&chart_series_set_categories) setCategories;
    decltype(&chart_series_set_values) setValues;
    decltype(&chart_series_set_name) setSeriesName;
    decltype(&chart_series_set_line) setSeriesLine;
    decltype(&chart_series_set_marker_type) setMarkerType;
    decltype(&chart_set_high_low_lines) setHighLowLines;
    decltype(&chart_title_set_name) setTitle;
    decltype(&chart_legend_set_position) setLegendPosition;
    decltype(&worksheet_insert_chart) insertChart;
};

// The library's functions, or null where it cannot be loaded (the dynamic
// loader's reason in `why`).  Loaded once; safe from any thread.
const XlsxLibrary* xlsxLibrary(const char** why = nullptr);

}  // namespace calc::workbook
