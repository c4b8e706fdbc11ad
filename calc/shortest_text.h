// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Doubles as texts, the same on every machine: the C++ library's floating
// to_chars is missing from some (WebAssembly's among them), so the digits
// come from {fmt}.
namespace calc {

// The shortest text that reads back as x, as std::to_chars writes it: plain
// or scientific notation, whichever is shorter, plain on a tie; "inf",
// "-inf" and "nan" for the others.
std::string shortestText(double x);

// x with `decimals` places, correctly rounded, as printf's "%.*f" gives it.
std::string fixedText(double x, int decimals);

}  // namespace calc
