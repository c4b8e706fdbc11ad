// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_work/kept_session_text.h"

#include <cstddef>

namespace calc {

namespace {

using text::Id;
using text::message;
using text::say;

// Describes a kept session in one line, so that it can be told from others in a list.
// keptSessionText starts from the time text its caller passes, which keptTimeText can make, and
// wraps it in one message after another, each taking the text so far as its first argument. Parts
// with nothing to say are skipped. firstReadings supplies the last part, with at most this many
// readings.
constexpr std::size_t readingsShown = 2;

std::string orDash(const std::string& typed)
{
    return typed.empty() ? "—" : typed;
}

std::string firstReadings(const readings_file::ReadingsFile& kept)
{
    std::string shown;
    for (std::size_t j = 0; j < kept.readings.size() && j < readingsShown; ++j) {
        const readings_file::Reading& reading = kept.readings[j];
        shown += (j == 0 ? "" : "; ") + orDash(reading.U) + " " + say(Id::volt) + ", " + orDash(reading.I) + " " +
                 say(Id::ampere);
    }
    // Two readings are shown in full without the ellipsis; a third one brings it in.
    if (kept.readings.size() > readingsShown)
        shown += "; …";
    return shown;
}

}  // namespace

std::string keptTimeText(std::time_t when)
{
    std::tm local{};
    // localtime_r gives null for a time whose year does not fit std::tm; the text is then empty.
    if (::localtime_r(&when, &local) == nullptr)
        return {};
    char text[32];
    // strftime returns 0 where the text does not fit, and the array's contents are then
    // unspecified. Building the string from the length gives an empty text in that case.
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
    return {text, length};
}

std::string keptSessionText(const std::string& when, const readings_file::ReadingsFile& kept)
{
    std::string text = when;
    std::string whose;
    // Empty parts are passed over, so a header with a student and a work but no group has one
    // comma between them and none left over.
    for (const std::string* part : {&kept.header.student, &kept.header.group, &kept.header.work})
        if (!part->empty())
            whose += (whose.empty() ? "" : ", ") + *part;
    if (!whose.empty())
        text = say(message(Id::keptWhose, {text, whose}));
    text = say(message(Id::keptReadings, {text, std::to_string(kept.readings.size())}));
    if (!kept.readings.empty())
        text = say(message(Id::keptFirstReadings, {text, firstReadings(kept)}));
    return text;
}

}  // namespace calc
