// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a readings file: read under both separators, a file
// that reads holds 2 to 7 readings, and what is saved of it is accepted by
// the reader and reads back the same, header, meters and a last session's
// cycle too; one that is refused says where and why.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calc/readings_file/readings_file.h"
#include "fuzz/fuzz_require.h"

namespace {

using namespace calc::readings_file;

bool same(const ReadingsFile& a, const ReadingsFile& b)
{
    if (a.readings.size() != b.readings.size())
        return false;
    for (std::size_t j = 0; j < a.readings.size(); ++j)
        if (a.readings[j].U != b.readings[j].U || a.readings[j].I != b.readings[j].I ||
            a.readings[j].included != b.readings[j].included)
            return false;
    return a.meters.voltmeter == b.meters.voltmeter && a.meters.ammeter == b.meters.ammeter &&
           a.header.student == b.header.student && a.header.group == b.header.group && a.header.work == b.header.work &&
           a.stage == b.stage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '.'}) {
        const auto read = readReadingsFile(bytes, separator);
        if (const auto* failure = std::get_if<ReadFailure>(&read)) {
            require(!calc::text::say(failure->message).empty());
            require(failure->line >= 0);
            continue;
        }
        const ReadingsFile& file = std::get<ReadingsFile>(read);
        require(file.readings.size() >= 2 && file.readings.size() <= 7);
        // Written in the decimal comma, read back in the window's separator:
        // what the program saves, the reader takes.
        const auto saved = bytesForSaving(file);
        require(std::holds_alternative<std::string>(saved));
        const auto again = readReadingsFile(std::get<std::string>(saved), separator);
        require(std::holds_alternative<ReadingsFile>(again));
        require(same(std::get<ReadingsFile>(again), file));
    }
    return 0;
}
