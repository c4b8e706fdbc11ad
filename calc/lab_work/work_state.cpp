// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_work/work_state.h"

#include <charconv>
#include <optional>
#include <vector>

#include "calc/report/meter_kinds.h"

namespace calc {

namespace {

// Each text as its length, ":" and its bytes.
void put(std::string& out, std::string_view text)
{
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// Cuts a state back into its texts. The length says where each ends, so a text may itself hold
// colons: "1:34:4,06" gives "3" and "4,06". An empty state gives an empty list, and one malformed
// entry rejects the whole.
std::optional<std::vector<std::string>> parts(std::string_view state)
{
    std::vector<std::string> out;
    while (!state.empty()) {
        const std::size_t colon = state.find(':');
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(state.data(), state.data() + colon, length);
        // The number must fill all the space up to the colon, and the length is compared with what
        // remains after it, by a subtraction that cannot wrap once a colon is found.
        if (colon == std::string_view::npos || error != std::errc() || end != state.data() + colon ||
            length > state.size() - colon - 1)
            return std::nullopt;
        out.emplace_back(state.substr(colon + 1, length));
        state.remove_prefix(colon + 1 + length);
    }
    return out;
}

// A meter as its kind's code and its two fields.
void putMeter(std::string& out, const analysis::MeterEntry& meter)
{
    put(out, report::wordsOf(meter.kind()).code);
    const auto [first, second] = meter.fields();
    put(out, first);
    put(out, second);
}

// Reads three texts from `at` on without a bounds check, so the caller must have checked the size
// first.
std::optional<analysis::MeterEntry> meterFrom(const std::vector<std::string>& texts, std::size_t at)
{
    const std::optional<analysis::MeterKind> kind = report::kindOfCode(texts[at]);
    if (!kind)
        return std::nullopt;
    return analysis::MeterEntry::of(*kind, texts[at + 1], texts[at + 2]);
}

// With seven rows: 15 texts up to the last reading, meters at 15 and 18, the left-out rows at 21,
// 22 in all.
constexpr std::size_t readingTexts = 1 + 2 * maxRows;
constexpr std::size_t meterTexts = 3;
constexpr std::size_t stateTexts = readingTexts + 2 * meterTexts + 1;

}  // namespace

std::string workStateText(const LabWork& lab)
{
    const Controls& form = lab.window().controls();
    std::string out;
    put(out, form.text(countField()));
    // Every row is written whatever the count, which keeps the positions fixed for takeWorkState.
    for (int k = 1; k <= maxRows; ++k) {
        put(out, form.text(voltageField(k)));
        put(out, form.text(currentField(k)));
    }
    putMeter(out, lab.meters().voltmeter);
    putMeter(out, lab.meters().ammeter);
    // One digit per row, so rows 2 and 5 give "25"; with none left out an empty text still holds
    // the place.
    std::string leftOut;
    for (const int row : lab.leftOut())
        leftOut += static_cast<char>('0' + row);
    put(out, leftOut);
    return out;
}

bool takeWorkState(LabWork& lab, std::string_view state)
{
    // Count of texts and both meters are checked before the lab is touched.
    const std::optional<std::vector<std::string>> texts = parts(state);
    if (!texts || texts->size() != stateTexts)
        return false;
    const std::optional<analysis::MeterEntry> voltmeter = meterFrom(*texts, readingTexts);
    const std::optional<analysis::MeterEntry> ammeter = meterFrom(*texts, readingTexts + meterTexts);
    if (!voltmeter || !ammeter)
        return false;
    lab.type(countField(), (*texts)[0]);
    for (int k = 1; k <= maxRows; ++k) {
        // Row 3 has its voltage at 5 and its current at 6, after the count at 0.
        const std::size_t at = 2 * static_cast<std::size_t>(k);
        lab.type(voltageField(k), (*texts)[at - 1]);
        lab.type(currentField(k), (*texts)[at]);
    }
    lab.setMeters({*voltmeter, *ammeter});
    for (const char row : texts->back())
        lab.setLeftOut(row - '0', true);
    return true;
}

}  // namespace calc
