// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/file_encoding.h"

#include <array>
#include <cstdint>

#include "calc/utf8.h"

namespace calc::readings_file {

namespace {

// Bytes 0x80..0xBF of Windows-1251 (0xC0..0xFF are А..я in order); 0 for
// 0x98, which it leaves undefined.
constexpr std::array<char16_t, 64> windows1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The lead byte tells the length, and each byte after it carries six bits: 0x0410 becomes 0xD0
// 0x90. Surrogates are not checked for here; fromUtf16 must have joined or refused them.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Expects the bytes after the byte order mark, whose order the caller passes as `bigEndianFirst`.
std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndianFirst)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    // Enough for any input: a two-byte unit becomes at most three bytes, and a four-byte surrogate
    // pair becomes four.
    out.reserve(bytes.size() * 3 / 2);
    const auto unit = [&](std::size_t at) {
        // Through unsigned char, since a negative char would be sign-extended and spoil the other
        // half of the unit.
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndianFirst ? (first << 8) | second : (second << 8) | first);
    };
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const char16_t u = unit(at);
        // A low surrogate met here has no high one before it, as a proper pair is consumed whole
        // below.
        if (u >= 0xDC00 && u <= 0xDFFF)
            return std::nullopt;
        if (u < 0xD800 || u > 0xDBFF) {
            appendUtf8(out, u);
            continue;
        }
        if (at + 2 >= bytes.size())
            return std::nullopt;
        const char16_t low = unit(at + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return std::nullopt;
        // Each surrogate gives ten bits above 0x10000: 0xD83D 0xDE00 is 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low surrogate; the loop's own step skips the high one.
        at += 2;
    }
    return out;
}

std::optional<std::string> fromWindows1251(std::string_view bytes)
{
    std::string out;
    // Two bytes suit Cyrillic letters; a few signs, such as 0x20AC, take three, and the string
    // then grows by itself.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out += byte;
        } else if (b >= 0xC0) {
            // The letters run in the same order in both sets: 0xC0 gives 0x0410 and 0xFF gives
            // 0x044F.
            appendUtf8(out, 0x0410 + (b - 0xC0));
        } else {
            // Only 0x80 to 0xBF get here, so the index stays within 0 to 63.
            const char16_t c = windows1251Upper[b - 0x80];
            if (c == 0)
                return std::nullopt;
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace

// Windows-1251 is what remains, not something recognised: asUtf8 may still refuse the bytes. The
// mark is looked for first, since bytes beginning with it are not valid UTF-8 and would fall
// through to Windows-1251.
FileEncoding encodingOf(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return FileEncoding::Utf16;
    return isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1251;
}

// `encoding` must be what encodingOf gave for these same bytes: the UTF-16 case drops two bytes as
// the mark without checking them, and substr(2) throws on a shorter view. UTF-8 is copied
// unchanged; readReadingsFile removes its mark beforehand.
std::optional<std::string> asUtf8(std::string_view bytes, FileEncoding encoding)
{
    switch (encoding) {
    case FileEncoding::Utf8: return std::string(bytes);
    case FileEncoding::Utf16: return fromUtf16(bytes.substr(2), bytes.substr(0, 2) == "\xFE\xFF");
    case FileEncoding::Windows1251: return fromWindows1251(bytes);
    }
    // Reached only with a value outside the enumeration. Without a default case, compilers can
    // warn when a new encoding is not handled above.
    return std::nullopt;
}

const char* encodingName(FileEncoding encoding)
{
    switch (encoding) {
    case FileEncoding::Utf8: return "UTF-8";
    case FileEncoding::Utf16: return "UTF-16";
    case FileEncoding::Windows1251: return "Windows-1251";
    }
    return "";
}

}  // namespace calc::readings_file
