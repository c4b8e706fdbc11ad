// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/window_layout/oem_code_page.h"

#include <algorithm>
#include <array>

#include "calc/utf8.h"

namespace calc::oem {

namespace {

// Bytes 0x80..0xFF of the code page.
constexpr std::array<char32_t, 128> upperHalf = {
    // 0x80..0x9F: А..Я
    0x0410,
    0x0411,
    0x0412,
    0x0413,
    0x0414,
    0x0415,
    0x0416,
    0x0417,
    0x0418,
    0x0419,
    0x041A,
    0x041B,
    0x041C,
    0x041D,
    0x041E,
    0x041F,
    0x0420,
    0x0421,
    0x0422,
    0x0423,
    0x0424,
    0x0425,
    0x0426,
    0x0427,
    0x0428,
    0x0429,
    0x042A,
    0x042B,
    0x042C,
    0x042D,
    0x042E,
    0x042F,
    // 0xA0..0xAF: а..п
    0x0430,
    0x0431,
    0x0432,
    0x0433,
    0x0434,
    0x0435,
    0x0436,
    0x0437,
    0x0438,
    0x0439,
    0x043A,
    0x043B,
    0x043C,
    0x043D,
    0x043E,
    0x043F,
    // 0xB0..0xDF: shades and box drawing
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    // 0xE0..0xEF: р..я
    0x0440,
    0x0441,
    0x0442,
    0x0443,
    0x0444,
    0x0445,
    0x0446,
    0x0447,
    0x0448,
    0x0449,
    0x044A,
    0x044B,
    0x044C,
    0x044D,
    0x044E,
    0x044F,
    // 0xF0..0xFF
    0x0401,
    0x0451,
    0x0404,
    0x0454,
    0x0407,
    0x0457,
    0x040E,
    0x045E,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x2116,
    0x00A4,
    0x25A0,
    0x00A0,
};

}  // namespace

// Tells which characters the code page holds and puts "?" for the others. The string form of
// roundTrip decodes each UTF-8 sequence to a code point, passes it through the character form and
// encodes the outcome again, so its result is always valid UTF-8. Characters below 0x80 stand for
// themselves, and only the upper half is searched in the table.
bool representable(char32_t c)
{
    return c < 0x80 || std::find(upperHalf.begin(), upperHalf.end(), c) != upperHalf.end();
}

char32_t roundTrip(char32_t c)
{
    return representable(c) ? c : U'?';
}

std::string roundTrip(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        // Each byte that starts no valid sequence gives its own "?", and the walk resumes at the
        // very next byte, where a valid character may begin.
        if (length == 0) {
            out += '?';
            ++at;
            continue;
        }
        char32_t c = static_cast<unsigned char>(text[at]);
        if (length > 1) {
            // Clears the length marker of the lead byte: the mask is 0x1F for two bytes, 0x0F for
            // three and 0x07 for four.
            c &= 0xFFu >> (length + 1);
            // Each further byte adds its low six bits: D0 96 starts as 0x10 and becomes 0x10 << 6
            // | 0x16 = 0x416.
            for (std::size_t i = 1; i < length; ++i)
                c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
        }
        at += length;
        const char32_t kept = roundTrip(c);
        // Three lengths are enough here: what is kept is either below 0x80 or from the table,
        // whose largest entry is 0x25A0. A four-byte character has already become "?". A table
        // entry above 0xFFFF would need a fourth branch.
        if (kept < 0x80) {
            out += static_cast<char>(kept);
        } else if (kept < 0x800) {
            out += static_cast<char>(0xC0 | (kept >> 6));
            out += static_cast<char>(0x80 | (kept & 0x3F));
        } else {
            // The bits are split 4, 6 and 6: 0x2116 gives E2 84 96.
            out += static_cast<char>(0xE0 | (kept >> 12));
            out += static_cast<char>(0x80 | ((kept >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (kept & 0x3F));
        }
    }
    return out;
}

}  // namespace calc::oem
