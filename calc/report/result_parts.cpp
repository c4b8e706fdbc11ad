// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_parts.h"

namespace calc::report {

ResultParts resultParts(const std::string& text)
{
    // The physicist's form has its power of ten after the parenthesis: the
    // parts alone would mislead.
    if (text.find("·10") != std::string::npos)
        return {text, {}, false};
    const std::string plusMinus = " ± ";
    if (const std::size_t at = text.find(plusMinus); at != std::string::npos)
        return {text.substr(0, at), text.substr(at + plusMinus.size()), true};
    if (const std::size_t at = text.find(" +"); at != std::string::npos)
        return {text.substr(0, at), text.substr(at + 1), false};
    if (const std::size_t at = text.find(", "); at != std::string::npos)
        return {text.substr(0, at), text.substr(at + 2), false};
    return {text, {}, false};
}

}  // namespace calc::report
