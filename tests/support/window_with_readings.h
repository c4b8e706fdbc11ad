// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "calc/window_model.h"

namespace testing_support {

// A window with a count and the (U, I) texts of rows 1, 2, ... typed in,
// as the analysis reads them.
inline calc::WindowModel windowWith(const char* count, const std::vector<std::pair<const char*, const char*>>& rows)
{
    calc::WindowModel form;
    form.setText(calc::countField(), count);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        form.setEnabled(calc::voltageField(k), true);
        form.setEnabled(calc::currentField(k), true);
        form.setText(calc::voltageField(k), rows[j].first);
        form.setText(calc::currentField(k), rows[j].second);
    }
    return form;
}

}  // namespace testing_support
