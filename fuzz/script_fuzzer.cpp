// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a calc-script script over the headless window: no
// action may crash, hang or give the focus where a handler may not (the
// model throws std::logic_error, which ends the fuzzer), and every
// "analysis" line is strict JSON: finite numbers and valid UTF-8.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "tools/calc-script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream diagnostics;
    const char separator = size > 0 && (data[0] & 1) ? ',' : '.';
    // A short Monte Carlo: the form of its results is what counts here.
    const int status =
        calcscript::runScript(script, out, diagnostics, separator, {2000, 1000}, calcscript::FileCommands::Refused);
    require(status == 0 || status == 2);
    std::istringstream transcript(out.str());
    constexpr std::string_view prefix = "analysis ";
    for (std::string line; std::getline(transcript, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            require(nlohmann::json::accept(line.substr(prefix.size())));
    }
    return 0;
}
