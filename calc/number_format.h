#pragma once

namespace calc {

// The regional settings that numbers are read and written with.  Only the
// decimal separator matters; there is never a thousands separator.
struct NumberFormat {
    char decimalSeparator = '.';
};

}  // namespace calc
