// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc::files {

// The temporary files a save writes beside its target are named
// ".rasthet-" and six letters or digits: short, so that a name that fits the
// file system fits with them, and known, so that those a killed save left
// behind can be found.
inline constexpr std::string_view temporaryPrefix = ".rasthet-";
inline constexpr std::size_t temporaryLetters = 6;

// A new such name, at random.
std::string temporaryName();
bool isTemporaryName(std::string_view name);

// Removes this user's temporaries in `folder` older than an hour: no save
// takes that long, so their writer was killed.  Quietly: they are only
// clutter.
void removeStaleTemporaries(const std::string& folder);

}  // namespace calc::files
