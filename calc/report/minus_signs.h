// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/report/table.h"

// The numbers the program writes for people to read take the minus sign,
// U+2212, as print does; those written for programs and the designed
// fields keep the hyphen-minus they read.
namespace calc::report {

// Each "-" that begins a number (a digit follows it, and it starts the text
// or follows a blank, "(", "[" or ";") as "−".  A hyphen inside a word,
// "ФИ-21", stays.
std::string withMinusSigns(const std::string& text);

// The same for the cells of the columns given, every column where none is.
Table withMinusSigns(Table table, const std::vector<std::size_t>& columns = {});

}  // namespace calc::report
