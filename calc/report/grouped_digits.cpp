// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/grouped_digits.h"

namespace calc::report {

// Inserts no-break spaces from the right, so the positions still ahead stay valid: 1234567 splits
// at 4, then at 1.
std::string groupedDigits(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, "\u00A0");
    return digits;
}

}  // namespace calc::report
