// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/window_readings.h"

#include <string>

#include "calc/number_text.h"

namespace calc::readings_file {

// Carries readings from the window to a file record and back. Window rows count from 1 and the
// vector from 0, and a row left out is a number in a set on one side and a cleared flag on the
// other.
std::optional<ReadingsFile> readingsOfWindow(const Controls& form, const analysis::MeterEntries& meters,
                                             const std::set<int>& excluded)
{
    const std::optional<std::int32_t> count = TryParseCount(form.text(countField()));
    if (!count || *count < 2 || *count > maxRows)
        return std::nullopt;
    ReadingsFile file;
    // Texts are copied unchecked, and rows past the count are ignored.
    for (int k = 1; k <= *count; ++k)
        file.readings.push_back({form.text(voltageField(k)), form.text(currentField(k)), excluded.count(k) == 0});
    file.meters = meters;
    return file;
}

std::set<int> typeReadings(HeadlessForm& form, const ReadingsFile& file)
{
    form.click(Button1);
    form.type(countField(), std::to_string(file.readings.size()));
    std::set<int> excluded;
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        form.type(voltageField(k), file.readings[j].U);
        form.type(currentField(k), file.readings[j].I);
        if (!file.readings[j].included)
            excluded.insert(k);
    }
    // The form is not told of these rows; the caller has to keep the set.
    return excluded;
}

}  // namespace calc::readings_file
