// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace web {

// The designed window as JSON for the page to build: caption, size,
// colours, every field, label, message and button in its place, the
// instructions, the OEM field and the keyboard order.
std::string layoutJson();

}  // namespace web
