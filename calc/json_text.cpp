// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/json_text.h"

#include <cmath>
#include <cstdio>

#include "calc/shortest_text.h"
#include "calc/utf8.h"

namespace calc {

// Turns texts and optional numbers into finished JSON tokens, quotes included for a text, so that
// a caller can join them with commas and colons and escape nothing more.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : withReplacementCharacters(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string jsonNumber(const std::optional<double>& x)
{
    if (!x || !std::isfinite(*x))
        return "null";
    return shortestText(*x);
}

}  // namespace calc
