// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/quantities.h"

namespace calc::report {

// A quantity as a table heads it, with its unit: "E, В", "Iкз, А".
std::string quantityHeading(analysis::Quantity q);

// The heading of its expanded uncertainty where a summary of many works
// gives the value and U95 as two numbers ("U(E), В"); nothing where the
// summary gives the result's text whole ("3,92 +0,20 −0,18").
std::optional<std::string> uncertaintyHeading(analysis::Quantity q);

}  // namespace calc::report
