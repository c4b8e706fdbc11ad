// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the program's JSON string: strict JSON that reads back as
// the text (each byte that is not UTF-8 as U+FFFD), and for valid UTF-8
// byte for byte what nlohmann::json writes of the same string.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "calc/json_text.h"
#include "calc/utf8.h"
#include "fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string written = calc::jsonString(bytes);
    const nlohmann::json read = nlohmann::json::parse(written, nullptr, false);
    require(read.is_string());
    require(read.get<std::string>() == calc::withReplacementCharacters(bytes));
    if (calc::isValidUtf8(bytes))
        require(written == nlohmann::json(bytes).dump());
    return 0;
}
