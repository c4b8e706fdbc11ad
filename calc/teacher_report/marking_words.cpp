// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/marking_words.h"

#include "calc/analysis/rounded_result.h"
#include "calc/report/minus_signs.h"
#include "calc/text/text.h"
#include "calc/utf8.h"

namespace calc::teacher_report {

namespace {

using text::Id;

// Puts a marking's verdict, reasons and standing into the program's language through the message
// catalogue. The functions that join several items write the separator only once something is
// already in the string, so an empty list gives an empty string and no separator is left hanging
// at either end.
Id idOf(Reason reason)
{
    switch (reason) {
    case Reason::Unreadable: return Id::reasonUnreadable;
    case Reason::Mistyped: return Id::reasonMistyped;
    case Reason::Outliers: return Id::reasonOutliers;
    case Reason::TwoReadings: return Id::reasonTwoReadings;
    case Reason::MetersUnset: return Id::reasonMetersUnset;
    case Reason::ZerosRestored: return Id::reasonZerosRestored;
    case Reason::FarFromGroup: return Id::reasonFarFromGroup;
    case Reason::FarFromExpected: return Id::reasonFarFromExpected;
    case Reason::Copy: return Id::reasonCopy;
    case Reason::EarlierAttempt: return Id::reasonEarlierAttempt;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new Reason is left out.
    return Id::reasonUnreadable;
}

// "+1,2", "−3,5": a distance to a tenth, signed.
std::string signedTenths(double x)
{
    // The sign is judged on the rounded text, not on x: 1.24 becomes "1,2" and then "+1,2". An
    // exact zero gets a plus too.
    const std::string text = analysis::roundedAtPlace(x, -1, ',');
    return report::withMinusSigns(text.front() == '-' ? text : "+" + text);
}

}  // namespace

std::string verdictInWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Accepted: return text::say(Id::verdictAccepted);
    case Verdict::Check: return text::say(Id::verdictCheck);
    case Verdict::Redo: return text::say(Id::verdictRedo);
    }
    return {};
}

// Keeps the order of the list and does not drop repeated names.
std::string fileNames(const std::vector<std::string>& files)
{
    std::string out;
    // Where a name has no slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name
    // is kept; "a/b/w01.csv" gives "w01.csv".
    for (const std::string& file : files)
        out += (out.empty() ? "" : ", ") + withReplacementCharacters(file.substr(file.rfind('/') + 1));
    return out;
}

std::string reasonsInWords(const Marking& marking)
{
    std::string out;
    for (const Reason reason : marking.reasons) {
        // Copy is the one reason whose message takes an argument, the names of the other files.
        const std::string said = reason == Reason::Copy
                                     ? text::say(text::message(Id::reasonCopy, {fileNames(marking.copyOf)}))
                                     : text::say(idOf(reason));
        out += (out.empty() ? "" : "; ") + said;
    }
    return out;
}

std::string standingInWords(const Marking& marking)
{
    std::string out;
    // Indexed together with Marking::standing, so E must come first and r second.
    const char* const names[] = {"E", "r"};
    for (std::size_t j = 0; j < marking.standing.size(); ++j) {
        const std::optional<Standing>& s = marking.standing[j];
        if (!s)
            continue;
        // The distance in U95 may be absent while the one in spreads is a plain number, so a dash
        // keeps its place in the sentence.
        const std::string inU95 = s->inU95 ? signedTenths(*s->inU95) : "—";
        out += (out.empty() ? "" : "; ") +
               text::say(text::message(Id::fromGroupMedian, {names[j], inU95, signedTenths(s->inSpread)}));
    }
    return out;
}

}  // namespace calc::teacher_report
