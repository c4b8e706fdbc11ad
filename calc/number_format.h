// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace calc {

// The regional settings that numbers are read and written with.  Only the
// decimal separator matters; there is never a thousands separator.
struct NumberFormat {
    char decimalSeparator = '.';
};

// The decimal separator a regional setting gives (its text in UTF-8): its one
// character, or a point when it gives none or more than one.  A character
// outside ASCII counts as none, since field texts are read byte by byte.
constexpr char decimalSeparatorFromSetting(std::string_view setting)
{
    return setting.size() == 1 && static_cast<unsigned char>(setting[0]) < 0x80 ? setting[0] : '.';
}

}  // namespace calc
