// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace calc::report {

// A table of texts as the window, the clipboard and the report show it.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

}  // namespace calc::report
