// SPDX-License-Identifier: GPL-3.0-or-later
// Any header and any readings a window's fields can hold, saved by one lab
// work and opened by another: the file opens, and holds the same header
// (as the lab work keeps it: one line, within its field) and the same
// readings (their decimal separator the window's).  The input: a byte for
// the count, then the texts (four of the header, then U and I of each
// reading) separated by the byte 0x1E.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/lab_work.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/utf8.h"
#include "fuzz/fuzz_require.h"

namespace {

std::vector<std::string> texts(std::string_view bytes)
{
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        const std::size_t end = bytes.find('\x1E', at);
        out.emplace_back(bytes.substr(at, end - at));
        if (end == std::string_view::npos)
            return out;
        at = end + 1;
    }
}

// What a field of the window can hold: valid UTF-8 (the toolkit's texts
// are), and no NUL (no field takes one).
std::string fieldText(const std::string& bytes)
{
    std::string text;
    for (const char c : calc::withReplacementCharacters(bytes))
        if (c != '\0')
            text += c;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int count = 2 + data[0] % 6;
    std::vector<std::string> given = texts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    given.resize(4 + 2 * static_cast<std::size_t>(count));

    calc::HeadlessWindow window{calc::NumberFormat{','}, [](const calc::Exception&) {}};
    calc::LabWork lab(window);
    lab.type(calc::countField(), std::to_string(count));
    for (int k = 1; k <= count; ++k) {
        lab.type(calc::voltageField(k), fieldText(given[4 + 2 * static_cast<std::size_t>(k - 1)]));
        lab.type(calc::currentField(k), fieldText(given[5 + 2 * static_cast<std::size_t>(k - 1)]));
    }
    lab.setHeader({given[0], given[1], given[2], given[3]});
    const auto saved = lab.bytesToSave();
    if (std::holds_alternative<calc::files::FileError>(saved))
        return 0;  // more than a file may hold

    calc::HeadlessWindow other{calc::NumberFormat{','}, [](const calc::Exception&) {}};
    calc::LabWork again(other);
    require(!again.open(std::get<std::string>(saved)));
    require(again.header() == calc::report::dated(lab.header()));
    const calc::Controls& before = window.controls();
    const calc::Controls& after = other.controls();
    require(after.text(calc::countField()) == std::to_string(count));
    for (int k = 1; k <= count; ++k) {
        for (const calc::ControlId field : {calc::voltageField(k), calc::currentField(k)})
            require(after.text(field) == calc::readings_file::withDecimalSeparator(before.text(field), ','));
    }
    return 0;
}
