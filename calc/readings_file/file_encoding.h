// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc::readings_file {

// What a readings file comes in as a class hands it in: UTF-8 (the
// program's own, LibreOffice's "CSV UTF-8"), UTF-16 with its byte order
// mark (Excel's "Unicode text"), or Windows-1251 (Excel's CSV on a Russian
// Windows).
enum class FileEncoding { Utf8, Utf16, Windows1251 };

// The encoding the bytes are in: UTF-16 by its byte order mark (little or
// big end first), UTF-8 where they are valid UTF-8, Windows-1251 otherwise.
FileEncoding encodingOf(std::string_view bytes);

// The bytes of a UTF-16 or Windows-1251 text as UTF-8, without a byte order
// mark; nothing where they are not in it (UTF-16 cut short or with a lone
// surrogate, or the one byte Windows-1251 leaves undefined, 0x98).
std::optional<std::string> asUtf8(std::string_view bytes, FileEncoding encoding);

// The encoding's name as a warning says it: "UTF-16", "Windows-1251".
const char* encodingName(FileEncoding encoding);

}  // namespace calc::readings_file
