// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/errors.h"

namespace calc {

std::string errorBoxText(const std::string& message)
{
    // Without the cast, a UTF-8 letter's last byte could compare as negative.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

}  // namespace calc
