/*
 * Turns an analysis into one JSON object by joining strings, with no JSON library. Small helpers
 * each return a complete JSON value, and analysisJson joins them under fixed keys. The status
 * decides how much is written: the bare status, the status with the rows used, or the whole
 * result. Absent values stay in the object as null, so a reader finds the same keys in each "ok"
 * object.
 */
#include "analysis_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace calcscript {

namespace {

using calc::analysis::Analysis;
using calc::analysis::PairResult;
using calc::analysis::Quantity;
using calc::analysis::Status;

std::string number(std::optional<long double> x)
{
    // JSON has no infinity or NaN, so such an x gives null, as an empty one does.
    if (!x || !std::isfinite(*x))
        return "null";
    std::array<char, 32> buffer{};
    // to_chars ignores the locale, so the decimal mark stays a point whatever the regional
    // settings say.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(*x));
    (void)error;  // 32 characters hold any double
    // to_chars writes no terminating zero; the end pointer bounds the text.
    return {buffer.data(), end};
}

std::string string(const std::optional<std::string>& text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    for (const char c : *text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string quantity(const std::optional<Quantity>& q)
{
    if (!q)
        return "null";
    return "{\"value\":" + number(q->value) + ",\"uA\":" + number(q->uA) + ",\"uB\":" + number(q->uB) +
           ",\"u\":" + number(q->u) + ",\"dof\":" + number(q->dof) + ",\"k\":" + number(q->k) +
           ",\"U95\":" + number(q->U95) + ",\"text\":" + string(q->text) + "}";
}

std::string pair(const PairResult& p)
{
    return "{\"p\":" + std::to_string(p.p) + ",\"i\":" + std::to_string(p.i) + ",\"k\":" + std::to_string(p.k) +
           ",\"E\":" + string(p.emf) + ",\"r\":" + string(p.resistance) + ",\"closeE\":" + boolean(p.closeEmf) +
           ",\"closeR\":" + boolean(p.closeResistance) + "}";
}

std::string used(const Analysis& analysis)
{
    std::string out = "[";
    for (const int row : analysis.measurements.rows) {
        // Anything beyond the opening bracket means a row is already there: rows 1 and 3 give
        // [1,3], none gives [].
        if (out.size() > 1)
            out += ',';
        out += std::to_string(row);
    }
    return out + "]";
}

}  // namespace

std::string analysisJson(const Analysis& analysis)
{
    if (analysis.status == Status::NoCount)
        return "{\"status\":\"no-count\"}";
    // Starts with a comma because it follows the status in both remaining objects.
    const std::string counted =
        ",\"n\":" + std::to_string(analysis.measurements.n()) + ",\"used\":" + used(analysis);
    if (analysis.status == Status::NoFit)
        return "{\"status\":\"no-fit\"" + counted + "}";
    std::string pairs = "[";
    for (const PairResult& p : analysis.pairs) {
        if (pairs.size() > 1)
            pairs += ',';
        pairs += pair(p);
    }
    pairs += "]";
    return "{\"status\":\"ok\"" + counted + ",\"E\":" + quantity(analysis.E) + ",\"r\":" + quantity(analysis.r) +
           ",\"Isc\":" + quantity(analysis.Isc) + ",\"Pmax\":" + quantity(analysis.Pmax) +
           ",\"R2\":" + number(analysis.R2) + ",\"pairs\":" + pairs + "}";
}

}  // namespace calcscript
