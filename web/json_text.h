// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace web {

// A text as a JSON string: quotes and backslashes escaped, control
// characters as \u00XX, the rest (UTF-8) as it is.
std::string quoted(const std::string& text);

}  // namespace web
