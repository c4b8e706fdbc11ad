// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The length of the UTF-8 sequence that starts text[at], or 0 where none
// does (a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF or a sequence cut short).
std::size_t utf8SequenceAt(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// How many UTF-16 code units the valid UTF-8 `text` takes, as the toolkit
// counts a field's length: two for a character beyond U+FFFF, one for any
// other (and for each byte that is not valid UTF-8).
std::size_t utf16Length(std::string_view text);

// The text cut after at most `units` UTF-16 code units, on a character's
// boundary.
std::string_view utf16Prefix(std::string_view text, std::size_t units);

// The text with U+FFFD in place of each byte that is not part of valid
// UTF-8: what a file name the system gives as bytes reads as.
std::string withReplacementCharacters(std::string_view text);

}  // namespace calc
