// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/utf8.h"

namespace calc {

// Measures and walks text of unknown validity one UTF-8 sequence at a time. The first function
// classifies the bytes at one position, and the others step through the text by the length it
// returns. A length of 0 makes the validity check fail, while the counting, cutting and replacing
// loops take that one byte as a single unit and go on. The caller must pass a position inside the
// text, since the lead byte is read before any bounds check.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, tighter after some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate, as in ED A0 80 (U+D800).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 8F BF BF is U+10FFFF, the last code point, so F4 90 is refused.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that the second byte is read only when the whole sequence fits.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t j = 2; j < length; ++j)
        if (byte(at + j) < 0x80 || byte(at + j) > 0xBF)
            return 0;
    return length;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        units += length == 4 ? 2 : 1;
        // An invalid byte still moves on by one; adding its length of 0 would loop forever.
        at += length == 0 ? 1 : length;
    }
    return units;
}

std::string_view utf16Prefix(std::string_view text, std::size_t units)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8SequenceAt(text, at);
        const std::size_t taken = length == 4 ? 2 : 1;
        // A surrogate pair is not split: with one unit left, a four-byte character is dropped
        // whole.
        if (taken > units)
            break;
        units -= taken;
        at += length == 0 ? 1 : length;
    }
    return text.substr(0, at);
}

std::string withReplacementCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0) {
            out += "\uFFFD";
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

}  // namespace calc
