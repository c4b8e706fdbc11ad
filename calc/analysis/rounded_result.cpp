// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/rounded_result.h"
#include "calc/text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "calc/checked_math.h"

namespace calc::analysis {

namespace {

// A double's significant digits in full: every double has a finite decimal
// expansion, |x| = digits·10^place.
struct ExactDigits {
    std::string digits;  // no leading zeros; empty for zero
    int place = 0;

    // The place of the first digit; x ≠ 0.
    [[nodiscard]] int lead() const { return place + static_cast<int>(digits.size()) - 1; }
};

ExactDigits exactDigits(double x)
{
    // |x| = m·2^(e-53) with an integer m: 53 - e digits after the point end
    // the expansion (1074 at most, for the smallest subnormals).
    int e = 0;
    std::frexp(x, &e);
    const int fractionDigits = std::clamp(53 - e, 0, 1074);
    std::array<char, 1500> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                            std::chars_format::fixed, fractionDigits);
    (void)error;  // the buffer holds any double to this precision
    std::string text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.erase(point, 1);
    ExactDigits exact;
    exact.place = -fractionDigits;
    const std::size_t first = text.find_first_not_of('0');
    if (first != std::string::npos)
        exact.digits = text.substr(first);
    return exact;
}

// Adds one to a string of decimal digits, growing it on a carry out.
void increment(std::string& digits)
{
    for (std::size_t j = digits.size(); j-- > 0;) {
        if (digits[j] != '9') {
            ++digits[j];
            return;
        }
        digits[j] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The most significant digits a text shows of a double.
constexpr int maxSignificantDigits = 17;
// The longest result text, in characters.
constexpr std::size_t maxResultLength = 40;

enum class Rounding {
    NearestEven,
    Up,  // away from zero: a bound that is never less than the value
};

// ±digits·10^place, rounded.
struct Rounded {
    bool negative = false;
    std::string digits = "0";  // no leading zeros
    int place = 0;

    [[nodiscard]] bool zero() const { return digits == "0"; }
    [[nodiscard]] int lead() const { return place + static_cast<int>(digits.size()) - 1; }
};

// The place to round x at: the one asked for, or the 17th significant digit
// where that is coarser.
int placeFor(const ExactDigits& exact, int place)
{
    return exact.digits.empty() ? place : std::max(place, exact.lead() - (maxSignificantDigits - 1));
}

Rounded roundedTo(double x, int place, Rounding rounding = Rounding::NearestEven)
{
    const ExactDigits exact = exactDigits(x);
    Rounded result;
    result.negative = std::signbit(x);
    place = placeFor(exact, place);
    result.place = place;
    if (exact.digits.empty())
        return result;
    // The digits kept, down to 10^place, and whether what is dropped is more
    // than, less than or just half a unit there.
    const int dropped = place - exact.place;  // how many of the exact digits fall below the place
    if (dropped <= 0) {
        result.digits = exact.digits + std::string(static_cast<std::size_t>(-dropped), '0');
        return result;
    }
    const auto size = static_cast<int>(exact.digits.size());
    std::string kept = dropped < size ? exact.digits.substr(0, static_cast<std::size_t>(size - dropped)) : "0";
    // The dropped digits, with zeros in front where they start below 10^place.
    const std::string tail = dropped <= size
                                 ? exact.digits.substr(static_cast<std::size_t>(size - dropped))
                                 : std::string(static_cast<std::size_t>(dropped - size), '0') + exact.digits;
    bool up = false;
    if (rounding == Rounding::Up) {
        up = tail.find_first_not_of('0') != std::string::npos;
    } else {
        const bool restNonZero = tail.find_first_not_of('0', 1) != std::string::npos;
        up = tail[0] > '5' || (tail[0] == '5' && (restNonZero || (kept.back() - '0') % 2 != 0));
    }
    if (up)
        increment(kept);
    kept.erase(0, std::min(kept.find_first_not_of('0'), kept.size() - 1));
    result.digits = kept;
    return result;
}

// The digits in plain notation as if their last one stood at 10^place.
std::string plainDigits(const Rounded& r, int place, char separator)
{
    std::string text = r.negative && !r.zero() ? "-" : "";
    if (place >= 0) {
        text += r.digits;
        if (!r.zero())
            text.append(static_cast<std::size_t>(place), '0');
        return text;
    }
    const auto decimals = static_cast<std::size_t>(-place);
    std::string digits = r.digits;
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    text += digits.substr(0, digits.size() - decimals);
    text += separator;
    text += digits.substr(digits.size() - decimals);
    return text;
}

std::string plain(const Rounded& r, char separator)
{
    return plainDigits(r, r.place, separator);
}

// "·10⁻¹⁵" and the like.
std::string timesTenTo(int exponent)
{
    static constexpr std::array<const char*, 10> superscripts = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "·10";
    if (exponent < 0)
        text += "⁻";
    for (const char digit : std::to_string(std::abs(exponent)))
        text += superscripts[static_cast<std::size_t>(digit - '0')];
    return text;
}

// The mantissa of r written against 10^exponent.
std::string scaled(const Rounded& r, int exponent, char separator)
{
    return plainDigits(r, r.place - exponent, separator);
}

std::string scientific(const Rounded& r, char separator)
{
    const int exponent = r.zero() ? 0 : r.lead();
    return scaled(r, exponent, separator) + timesTenTo(exponent);
}

bool plainRange(double magnitude)
{
    return magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e6);
}

// Characters, not bytes: every byte of UTF-8 but its continuation bytes.
std::size_t characters(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string resultText(double value, double U95, int place, Rounding uncertaintyRounding, char separator)
{
    const Rounded v = roundedTo(value, place);
    const Rounded u = roundedTo(U95, place, uncertaintyRounding);
    if (plainRange(std::max(std::fabs(value), U95)))
        return plain(v, separator) + " ± " + plain(u, separator);
    const int exponent = v.zero() ? u.lead() : std::max(v.lead(), u.lead());
    return "(" + scaled(v, exponent, separator) + " ± " + scaled(u, exponent, separator) + ")" + timesTenTo(exponent);
}

}  // namespace

std::string roundedAtPlace(double x, int place, char separator)
{
    if (!std::isfinite(x))
        return "—";
    return plain(roundedTo(x, place), separator);
}

std::string readableAtPlace(double x, int place, char separator)
{
    if (!std::isfinite(x))
        return "—";
    const Rounded r = roundedTo(x, place);
    return std::fabs(x) < 1e6 ? plain(r, separator) : scientific(r, separator);
}

std::string significantDigits(double x, int digits, char separator)
{
    if (x == 0 || !std::isfinite(x))
        return "0";
    Rounded r = roundedTo(x, exactDigits(x).lead() - (digits - 1));
    // A carry (9,96 to 10,0) adds a digit, a zero: drop it.
    if (static_cast<int>(r.digits.size()) > digits) {
        r.digits.pop_back();
        ++r.place;
    }
    return plainRange(std::fabs(x)) ? plain(r, separator) : scientific(r, separator);
}

std::string significantDigits(long double x, int digits, char separator)
{
    if (std::isnan(x))
        return "0";
    const std::optional<double> stored = tryStoreDouble(x);
    return stored ? significantDigits(*stored, digits, separator) : text::say(text::Id::tooLargeToShow);
}

int uncertaintyPlace(double u)
{
    const ExactDigits digits = exactDigits(u);
    const char first = digits.digits[0];
    return (first == '1' || first == '2') ? digits.lead() - 1 : digits.lead();
}

std::optional<std::string> asymmetricResult(double value, double plus, double minus, const NumberFormat& format)
{
    if (!(plus > 0) || !(minus > 0) || !std::isfinite(plus) || !std::isfinite(minus) || !std::isfinite(value))
        return std::nullopt;
    const char separator = format.decimalSeparator;
    int place = placeFor(exactDigits(value), uncertaintyPlace(std::min(plus, minus)));
    const auto text = [&](int at) {
        const Rounded v = roundedTo(value, at);
        const Rounded a = roundedTo(plus, at);
        const Rounded b = roundedTo(minus, at);
        // Halves that round alike are shown as one.
        const bool alike = plain(a, separator) == plain(b, separator);
        if (plainRange(std::max({std::fabs(value), plus, minus})))
            return plain(v, separator) +
                   (alike ? " ± " + plain(a, separator) : " +" + plain(a, separator) + " −" + plain(b, separator));
        const int exponent = v.zero() ? std::max(a.lead(), b.lead()) : std::max({v.lead(), a.lead(), b.lead()});
        return "(" + scaled(v, exponent, separator) +
               (alike ? " ± " + scaled(a, exponent, separator)
                      : " +" + scaled(a, exponent, separator) + " −" + scaled(b, exponent, separator)) +
               ")" + timesTenTo(exponent);
    };
    std::string result = text(place);
    while (characters(result) > maxResultLength && place < 400)
        result = text(++place);
    return result;
}

std::optional<std::string> lowerBoundResult(double value, double low, const NumberFormat& format)
{
    if (!std::isfinite(value) || !std::isfinite(low) || !(value > low))
        return std::nullopt;
    const int place = placeFor(exactDigits(value), uncertaintyPlace(value - low));
    const auto shown = [&](double x) {
        const Rounded r = roundedTo(x, place);
        return plainRange(std::fabs(x)) || r.zero() ? plain(r, format.decimalSeparator)
                                                    : scientific(r, format.decimalSeparator);
    };
    return text::say(text::message(text::Id::atLeast, {shown(value), shown(low)}));
}

std::optional<std::string> intervalResult(double value, double low, std::optional<double> high,
                                          const NumberFormat& format)
{
    if (!std::isfinite(value) || !std::isfinite(low) || !(value > low))
        return std::nullopt;
    if (high && (!std::isfinite(*high) || !(*high > value)))
        return std::nullopt;
    const double half = high ? std::min(value - low, *high - value) : value - low;
    const int place = placeFor(exactDigits(value), uncertaintyPlace(half));
    const auto shown = [&](double x) {
        const Rounded r = roundedTo(x, place);
        return plainRange(std::fabs(x)) || r.zero() ? plain(r, format.decimalSeparator)
                                                    : scientific(r, format.decimalSeparator);
    };
    return "[" + shown(low) + "; " + (high ? shown(*high) + "]" : std::string("∞)"));
}

std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format)
{
    if (!(U95 > 0) || !std::isfinite(U95) || !std::isfinite(value))
        return std::nullopt;
    int place = uncertaintyPlace(U95);
    // Below the value's 17th digit U95 goes up to that digit.
    Rounding rounding = Rounding::NearestEven;
    if (const int finest = placeFor(exactDigits(value), place); finest > place) {
        place = finest;
        rounding = Rounding::Up;
    }
    std::string text = resultText(value, U95, place, rounding, format.decimalSeparator);
    // Too long only where the value has many digits above U95's place; each
    // step drops one of them.
    while (characters(text) > maxResultLength && place < 400) {
        ++place;
        text = resultText(value, U95, place, Rounding::Up, format.decimalSeparator);
    }
    return text;
}

}  // namespace calc::analysis
