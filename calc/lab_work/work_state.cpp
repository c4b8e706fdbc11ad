// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_work/work_state.h"

#include <charconv>
#include <optional>
#include <vector>

namespace calc {

namespace {

// Each text as its length, ":" and its bytes.
void put(std::string& out, std::string_view text)
{
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

std::optional<std::vector<std::string>> parts(std::string_view state)
{
    std::vector<std::string> out;
    while (!state.empty()) {
        const std::size_t colon = state.find(':');
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(state.data(), state.data() + colon, length);
        if (colon == std::string_view::npos || error != std::errc() || end != state.data() + colon ||
            length > state.size() - colon - 1)
            return std::nullopt;
        out.emplace_back(state.substr(colon + 1, length));
        state.remove_prefix(colon + 1 + length);
    }
    return out;
}

void putMeter(std::string& out, const analysis::MeterEntry& meter)
{
    put(out, meter.kind == analysis::MeterKind::Digital ? "d" : "c");
    for (const std::string* text : {&meter.accuracyClass, &meter.range, &meter.percent, &meter.digits})
        put(out, *text);
}

analysis::MeterEntry meterFrom(const std::vector<std::string>& texts, std::size_t at)
{
    analysis::MeterEntry meter;
    meter.kind = texts[at] == "d" ? analysis::MeterKind::Digital : analysis::MeterKind::Class;
    meter.accuracyClass = texts[at + 1];
    meter.range = texts[at + 2];
    meter.percent = texts[at + 3];
    meter.digits = texts[at + 4];
    return meter;
}

constexpr std::size_t readingTexts = 1 + 2 * maxRows;
constexpr std::size_t meterTexts = 5;
constexpr std::size_t stateTexts = readingTexts + 2 * meterTexts + 1;

}  // namespace

std::string workStateText(const LabWork& lab)
{
    const Controls& form = lab.window().controls();
    std::string out;
    put(out, form.text(countField()));
    for (int k = 1; k <= maxRows; ++k) {
        put(out, form.text(voltageField(k)));
        put(out, form.text(currentField(k)));
    }
    putMeter(out, lab.meters().voltmeter);
    putMeter(out, lab.meters().ammeter);
    std::string leftOut;
    for (const int row : lab.leftOut())
        leftOut += static_cast<char>('0' + row);
    put(out, leftOut);
    return out;
}

bool takeWorkState(LabWork& lab, std::string_view state)
{
    const std::optional<std::vector<std::string>> texts = parts(state);
    if (!texts || texts->size() != stateTexts)
        return false;
    lab.type(countField(), (*texts)[0]);
    for (int k = 1; k <= maxRows; ++k) {
        const std::size_t at = 2 * static_cast<std::size_t>(k);
        lab.type(voltageField(k), (*texts)[at - 1]);
        lab.type(currentField(k), (*texts)[at]);
    }
    lab.setMeters({meterFrom(*texts, readingTexts), meterFrom(*texts, readingTexts + meterTexts)});
    for (const char row : texts->back())
        lab.setLeftOut(row - '0', true);
    return true;
}

}  // namespace calc
