// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace calc {

// The longest texts the window's fields take from the user, in UTF-16 code
// units as the toolkit counts them.  Far beyond any reading, they keep a
// stray paste of megabytes from making every repaint, every handler and the
// report slow; every file the program writes of them can be read back.
inline constexpr std::size_t readingFieldLimit = 1048576;  // the count and the readings
inline constexpr std::size_t sideFieldLimit = 32767;       // the meters and the report header

// The most bytes one UTF-16 code unit of a field takes in UTF-8: three for
// a character of the Basic Multilingual Plane beyond U+07FF; a surrogate
// pair takes four for its two units.
inline constexpr std::size_t utf8BytesPerUnit = 3;

}  // namespace calc
