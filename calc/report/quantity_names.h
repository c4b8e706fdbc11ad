// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/quantities.h"

namespace calc::report {

// A quantity as a table heads it, with its unit: "E, В", "Iкз, А".
std::string quantityHeading(analysis::Quantity q);

}  // namespace calc::report
