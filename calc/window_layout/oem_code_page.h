// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The OEM code page of Russian Windows (CP866).
namespace calc::oem {

// Whether the character is one of the 256 of the code page.
bool representable(char32_t c);

// The character after a trip to the code page and back: itself when the
// page has it, "?" otherwise.
char32_t roundTrip(char32_t c);

}  // namespace calc::oem
