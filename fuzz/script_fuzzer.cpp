// Arbitrary bytes as a calc-script script over the headless window: no
// action may crash, hang or give the focus where a handler may not (the
// model throws std::logic_error, which ends the fuzzer).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream diagnostics;
    const char separator = size > 0 && (data[0] & 1) ? ',' : '.';
    const int status = calcscript::runScript(script, out, diagnostics, separator);
    if (status != 0 && status != 2)
        std::abort();
    return 0;
}
