// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The OEM code page of Russian Windows (CP866).
namespace calc::oem {

// Whether the character is one of the 256 of the code page.
bool representable(char32_t c);

// The character after a trip to the code page and back: itself when the
// page has it, "?" otherwise.
char32_t roundTrip(char32_t c);

// A UTF-8 text after the same trip, character by character: what the OEM
// field keeps of what is typed into it.  A byte that is not UTF-8 is "?".
std::string roundTrip(const std::string& text);

}  // namespace calc::oem
