// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/analysis_json.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/plausibility.h"
#include "calc/analysis/result_notes.h"
#include "calc/checked_math.h"
#include "calc/json_text.h"
#include "calc/report/meter_kinds.h"
#include "calc/report/meter_reason.h"
#include "calc/report/result_text.h"
#include "calc/shortest_text.h"
#include "calc/text/text.h"

namespace calc::report {

namespace {

using calc::analysis::Analysis;
using calc::analysis::Estimate;
using calc::analysis::PairResult;
using calc::analysis::Status;

// A number as JSON: null where there is none or it is infinite.  A finite
// extended value too large for a double is null as well, and its name goes
// into `overflowed`, for the reason the quantity gives.
std::string number(std::optional<calc::Extended> x, const char* name = "",
                   std::vector<std::string>* overflowed = nullptr)
{
    // Infinite and missing values return here, before the range check, so they are never named in
    // overflowed: an infinite dof is a plain null without a reason.
    if (!x || !calc::isFinite(*x))
        return "null";
    const std::optional<double> stored = calc::tryStoreDouble(*x);
    if (!stored) {
        // Callers that pass no list get the null alone.
        if (overflowed != nullptr)
            overflowed->emplace_back(name);
        return "null";
    }
    return calc::shortestText(*stored);
}

// A text as JSON, null where there is none.
std::string string(const std::optional<std::string>& text)
{
    // Only a missing optional gives null; an empty text is still a JSON string, "".
    return text ? calc::jsonString(*text) : std::string("null");
}

std::string boolean(bool b)
{
    return calc::jsonBool(b);
}

// The trial count comes from the caller because it belongs to the whole run, not to one quantity.
// Numbers here are written without an overflow list, so one too large for a double is null with no
// reason beside it. The last two braces close "settled" and then the object itself.
std::string monteCarlo(const calc::analysis::MonteCarloQuantity& mc, std::size_t trials)
{
    const calc::analysis::MonteCarloResult& r = mc.result;
    return "{\"mean\":" + number(r.mean) + ",\"sd\":" + number(r.sd) + ",\"low\":" + number(r.low) +
           ",\"high\":" + number(r.high) + ",\"validated\":" + boolean(mc.validated) +
           ",\"trials\":" + std::to_string(trials) + R"(,"settled":{"low":)" + boolean(r.lowSettled) +
           ",\"high\":" + boolean(r.highSettled) + "}}";
}

// Writes one quantity as an object, or null where the analysis has no estimate of it. The Monte
// Carlo part needs both a run and a result for this very quantity; without either, the "mc" key is
// absent rather than null.
std::string quantity(const Analysis& analysis, calc::analysis::Quantity which,
                     const std::optional<calc::analysis::LineMonteCarlo>& run, const calc::NumberFormat& format)
{
    const std::optional<Estimate>& q = analysis.estimate(which);
    if (!q)
        return "null";
    const std::optional<calc::analysis::MonteCarloQuantity> mc = run ? run->of(which) : std::nullopt;
    // One field after another, so that the reason names them in order.
    std::vector<std::string> overflowed;
    // Separate statements fix the order in which names enter the list; within one long sum the
    // calls could be evaluated in another order. The name passed to number must match the key
    // written before it, as the reason repeats it.
    std::string out = "{\"value\":" + number(q->value, "value", &overflowed);
    out += ",\"uA\":" + number(q->uA, "uA", &overflowed);
    out += ",\"uB\":" + number(q->uB, "uB", &overflowed);
    out += ",\"u\":" + number(q->u, "u", &overflowed);
    out += ",\"dof\":" + number(q->dof, "dof", &overflowed);
    out += ",\"k\":" + number(q->k, "k", &overflowed);
    out += ",\"U95\":" + number(q->U95, "U95", &overflowed);
    // With a Monte Carlo result the text is made from it as well, so the text may differ from what
    // the numeric fields alone would give. Those fields stay the estimate's own in both cases.
    out += ",\"text\":" + string(mc ? calc::report::resultText(analysis, which, *mc, format)
                                    : calc::report::resultText(analysis, which, format));
    out += ",\"uRes\":" + number(q->uRes, "uRes", &overflowed);
    out += ",\"uMeters\":" + number(q->uMeters, "uMeters", &overflowed);
    if (mc)
        out += ",\"mc\":" + monteCarlo(*mc, run->trials);
    // The key appears only after an overflow. If uA and U95 were both too large, they would be
    // null and the reason would read "uA, U95 beyond the range of a double".
    if (!overflowed.empty()) {
        std::string names;
        for (const std::string& name : overflowed)
            names += (names.empty() ? "" : ", ") + name;
        out += ",\"reason\":" + string(names + " beyond the range of a double");
    }
    return out + "}";
}

// A meter's state and why it does not count (or the warning it counts with).
std::string meter(const calc::analysis::MeterCheck& check, const char* unit, const calc::NumberFormat& format)
{
    using calc::analysis::MeterState;
    const char* state = check.state == MeterState::Unset ? "unset" : check.state == MeterState::Ok ? "ok" : "bad";
    // An unset meter is given the kind "none" without asking the entry, whose kind would say
    // nothing about a meter that was not entered.
    const char* kind = check.state == MeterState::Unset ? "none" : wordsOf(check.meter.kind()).code;
    std::string out = std::string(R"({"state":")") + state + R"(","reason":)" +
                      string(calc::report::meterReason(check, unit, format)) + R"(,"kind":")" + kind + "\"";
    // The reason is already written at this point, so an unset meter has state, reason and kind,
    // and no accuracy numbers.
    if (check.state == MeterState::Unset)
        return out + "}";
    // Widens the double so that number can write it; a part that is missing becomes null while its
    // key stays.
    const auto value = [](const std::optional<double>& x) {
        return x ? number(static_cast<calc::Extended>(*x)) : std::string("null");
    };
    // A class meter's numbers are the reason's; a digital meter's are given.
    std::visit(calc::analysis::Visitor{[](const calc::analysis::ClassMeter&) {},
                                       [&](const calc::analysis::DigitalMeter& m) {
                                           // These keys exist for a digital meter only, whether
                                           // its state is ok or bad, so a consumer should look at
                                           // "kind" before reading them.
                                           out += R"(,"a":)" + value(m.percent) + R"(,"b":)" + value(m.digits);
                                       }},
               check.meter.accuracy);
    return out + "}";
}

// Every reading that reads, as the analysis takes it.
std::string readings(const Analysis& analysis)
{
    std::string out = "[";
    // Walks the measurements in step with the readings: I, U, resU and resI must hold an element
    // for each reading, in the same order, those left out included. It is not the row number. If
    // rows 1 and 3 are the readings, they use elements 0 and 1 but are written as rows 1 and 3.
    std::size_t j = 0;
    for (const calc::analysis::ReadingResult& reading : analysis.readings) {
        const calc::analysis::Measurements& m = analysis.measurements;
        // More than the opening bracket means that an element is already there, so a comma is due;
        // the other lists here use the same test, and an empty one comes out as [].
        if (out.size() > 1)
            out += ',';
        out += "{\"row\":" + std::to_string(reading.row) + ",\"I\":" + number(m.I[j]) + ",\"U\":" + number(m.U[j]) +
               ",\"res_U\":" + number(m.resU[j]) + ",\"res_I\":" + number(m.resI[j]) +
               ",\"included\":" + boolean(reading.included) + ",\"residual\":" + number(reading.residual) +
               ",\"t\":" + number(reading.t) + ",\"suspect\":" + boolean(reading.suspect) + "}";
        // Has to advance for every reading, so a continue added above it would shift the
        // measurements of the rows that follow.
        ++j;
    }
    return out + "]";
}

// Lists rows left out among the readings that read; a row absent from analysis.readings is not
// named here.
std::string excludedRows(const Analysis& analysis)
{
    std::string out = "[";
    for (const calc::analysis::ReadingResult& reading : analysis.readings) {
        if (reading.included)
            continue;
        if (out.size() > 1)
            out += ',';
        out += std::to_string(reading.row);
    }
    return out + "]";
}

// The combined covariance of E and r.
std::string covariance(const calc::analysis::Covariance& c)
{
    // The matrix is symmetric, so its off-diagonal element is written once, as "Er".
    return "{\"EE\":" + number(c.varE) + ",\"Er\":" + number(c.cov) + ",\"rr\":" + number(c.varR) + "}";
}

// E and r are formatted cell texts, written as JSON strings, unlike the quantities of the same
// names, whose values are numbers.
std::string pair(const PairResult& p, const calc::NumberFormat& format)
{
    return "{\"p\":" + std::to_string(p.p) + ",\"i\":" + std::to_string(p.i) + ",\"k\":" + std::to_string(p.k) +
           ",\"E\":" + string(calc::analysis::pairCellText(p.emf, format)) +
           ",\"r\":" + string(calc::analysis::pairCellText(p.resistance, format)) +
           ",\"closeE\":" + boolean(p.closeEmf) + ",\"closeR\":" + boolean(p.closeResistance) + "}";
}

// The codes of the readings that look mistyped.
std::string flags(const Analysis& analysis)
{
    std::string out = "[";
    for (const calc::analysis::Implausible flag : calc::analysis::implausibleReadings(analysis)) {
        if (out.size() > 1)
            out += ',';
        out += std::string("\"") + calc::analysis::codeOf(flag) + "\"";
    }
    return out + "]";
}

// Whose work it is, as typed.
std::string headerObject(const calc::report::ReportHeader& header)
{
    return "{\"student\":" + string(header.student) + ",\"group\":" + string(header.group) +
           ",\"work\":" + string(header.work) + ",\"date\":" + string(header.date) + "}";
}

// The codes of what the data cannot carry.
std::string notes(const Analysis& analysis, const std::optional<calc::analysis::LineMonteCarlo>& mc)
{
    std::string out = "[";
    for (const calc::analysis::ResultNote note : calc::analysis::resultNotes(analysis, mc)) {
        if (out.size() > 1)
            out += ',';
        out += std::string("\"") + calc::analysis::codeOf(note) + "\"";
    }
    return out + "]";
}

// Takes the rows from the fit itself rather than from the included marks of the readings, so it
// agrees with "n", which comes from the same place.
std::string used(const Analysis& analysis)
{
    std::string out = "[";
    for (const int row : analysis.fitted.rows) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(row);
    }
    return out + "]";
}

}  // namespace

// The status decides the shape. Without a count there are only the meters and the header; without
// a fit the count, readings and flags are added; a full result adds the quantities, pairs,
// covariance and notes. The format reaches only the texts, so the JSON numbers do not depend on
// it.
std::string analysisJson(const Analysis& analysis, const std::optional<calc::analysis::LineMonteCarlo>& mc,
                         const calc::report::ReportHeader& header, const calc::NumberFormat& format)
{
    // Each fragment begins with its own comma and so can follow any other, but none may come
    // first: the status always opens the object. The unit pointers last only until this statement
    // ends, so meter must not keep them.
    const std::string meters =
        R"(,"meters":{"V":)" + meter(analysis.voltmeterCheck, calc::text::say(calc::text::Id::volt).c_str(), format) +
        ",\"A\":" + meter(analysis.ammeterCheck, calc::text::say(calc::text::Id::ampere).c_str(), format) + "}";
    const std::string whose = ",\"header\":" + headerObject(header);
    if (analysis.status == Status::NoCount)
        return R"({"status":"no-count")" + meters + whose + "}";
    const std::string counted = ",\"n\":" + std::to_string(analysis.fitted.n()) + ",\"used\":" + used(analysis);
    const std::string perReading = ",\"readings\":" + readings(analysis) + ",\"excluded\":" + excludedRows(analysis);
    const std::string flagged = ",\"flags\":" + flags(analysis);
    // Returns before anything that needs a fitted line is computed, yet keeps the readings and
    // flags, which can show why there was no fit.
    if (analysis.status == Status::NoFit)
        return R"({"status":"no-fit")" + counted + meters + perReading + flagged + whose + "}";
    std::string pairs = "[";
    for (const PairResult& p : analysis.pairs) {
        if (pairs.size() > 1)
            pairs += ',';
        pairs += pair(p, format);
    }
    pairs += "]";
    // Each quantity becomes a top-level key taken from its definition, so a new one must not
    // repeat a key used below, such as "R2" or "cov". One without an estimate keeps its key with
    // null.
    std::string quantities;
    for (const calc::analysis::Quantity q : calc::analysis::allQuantities)
        quantities +=
            ",\"" + std::string(calc::analysis::definitionOf(q).key) + "\":" + quantity(analysis, q, mc, format);
    // The notes are given the Monte Carlo run too, so they can differ between calls with and
    // without it for the same analysis.
    return R"({"status":"ok")" + counted + quantities + ",\"R2\":" + number(analysis.R2) + ",\"pairs\":" + pairs +
           ",\"cov\":" + covariance(analysis.combined) +
           ",\"corrEr\":" + number(calc::analysis::correlationOfEr(analysis)) + meters + perReading +
           ",\"notes\":" + notes(analysis, mc) + flagged + whose + "}";
}

}  // namespace calc::report
