// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/quoting.h"

#include "calc/hex_digit.h"

namespace calc {

// Turns bytes into a double-quoted literal with backslash escapes, and such a literal back into
// bytes. Both directions work byte by byte, so UTF-8 beyond ASCII passes through unchanged.
// unquote knows the escapes that quote writes and refuses any other. It moves pos only on success,
// so after a failure the caller's position still stands where it was.
std::optional<std::string> unquote(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size() || text[pos] != '"')
        return std::nullopt;
    std::string result;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return result;
        }
        if (c != '\\') {
            result.push_back(c);
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '"': result.push_back('"'); break;
        case '\\': result.push_back('\\'); break;
        case 't': result.push_back('\t'); break;
        case 'n': result.push_back('\n'); break;
        case 'r': result.push_back('\r'); break;
        case 'x': {
            // With i on the x, the second digit is at i + 2, which must still lie inside the text.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = calc::hexDigitValue(text[i + 1]);
            const int low = calc::hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            result.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string quote(std::string_view text)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string result = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xD0 would be negative
            // there and pass for a control character. Byte 31 becomes \x1f: 31 >> 4 is 1 and 31 &
            // 15 is 15, the f.
            if (static_cast<unsigned char>(c) < 32) {
                result += "\\x";
                result += hexDigits[static_cast<unsigned char>(c) >> 4];
                result += hexDigits[static_cast<unsigned char>(c) & 15];
            } else {
                result.push_back(c);
            }
        }
    }
    result.push_back('"');
    return result;
}

}  // namespace calc
