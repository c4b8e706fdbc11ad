// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// A reading's resolution is the unit of its last digit typed, and a
// spreadsheet that re-saves the file drops the zeros that end a number
// ("0,20" comes back "0,2"): the file records each resolution in a column
// of its own, as a power of ten, which a spreadsheet keeps as it is.
namespace calc::readings_file {

// The resolution of a reading in the decimal comma as the file records it:
// "0,01" for "1,47", "1" for "2", "100" for "1,2e3"; empty for a text that
// does not read as a number.
std::string resolutionCell(const std::string& reading);

// The place of the power of ten a resolution cell records, as written or
// as a spreadsheet writes it back: -2 for "0,01", "0.01" or "1E-02", 0 for
// "1"; none for a cell that is not a power of ten.
std::optional<long> recordedPlace(const std::string& cell);

// A plain decimal reading with the zeros put back down to the place: "0,2"
// down to -2 gives "0,20", "3" down to -1 "3,0"; none where it shows that
// place already, or has an exponent, or does not read as a plain decimal.
std::optional<std::string> withZerosDownTo(const std::string& reading, long place, char separator);

}  // namespace calc::readings_file
