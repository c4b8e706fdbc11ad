// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a field text, read as a count and as a value under both
// separators: only the named errors, each naming the trimmed text, and the
// two readings agree wherever both accept a decimal integer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "fuzz/fuzz_require.h"

namespace {

bool isHexCount(std::string_view trimmed)
{
    if (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-'))
        trimmed.remove_prefix(1);
    return !trimmed.empty() && (trimmed[0] == '$' || trimmed[0] == 'x' || trimmed[0] == 'X' ||
                                (trimmed.size() > 1 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string trimmed(calc::trimBlanks(text));

    bool countRead = false;
    std::int32_t count = 0;
    try {
        count = calc::ParseCount(text);
        countRead = true;
    } catch (const calc::EConvertError& error) {
        require(error.message() == "'" + trimmed + "' is not a valid integer value");
    }

    for (const char separator : {',', '.'}) {
        const calc::NumberFormat format{separator};
        try {
            const double value = calc::storeDouble(calc::ParseValue(text, format));
            if (countRead && !isHexCount(trimmed))
                require(value == static_cast<double>(count));
            (void)calc::FormatNumber(value, format);
        } catch (const calc::EConvertError& error) {
            require(error.message() == "'" + trimmed + "' is not a valid floating point value");
            require(!countRead || isHexCount(trimmed));
        } catch (const calc::EOverflow&) {
            require(!countRead);
        }
    }
    return 0;
}
