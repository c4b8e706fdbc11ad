// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/rounded_result.h"
#include "calc/text/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "calc/analysis/double_digits.h"
#include "calc/checked_math.h"

namespace calc::analysis {

namespace {

// The most significant digits a text shows of a value.
constexpr int maxSignificantDigits = 17;
// The longest result text, in characters.
constexpr std::size_t maxResultLength = 40;

// The place to round x at: the one asked for, or the 17th significant digit
// where that is coarser.
int placeFor(const Rational& x, int place)
{
    return x == 0 ? place : std::max(place, leadingPlace(x) - (maxSignificantDigits - 1));
}

Rounded roundedAt(const Rational& x, int place, Rounding rounding = Rounding::NearestEven)
{
    return roundedTo(x, placeFor(x, place), rounding);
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

bool plainRange(const Rational& magnitude)
{
    static const Rational smallest = powerOfTen(-4);
    static const Rational largest = powerOfTen(6);
    return magnitude == 0 || (magnitude >= smallest && magnitude < largest);
}

// A bound on its own: plain in the plain range, otherwise the physicist's
// form.
std::string shown(const Rounded& r, char separator)
{
    return plainRange(abs(r.value())) || r.zero() ? plain(r, separator) : scientific(r, separator);
}

// Characters, not bytes: every byte of UTF-8 but its continuation bytes.
std::size_t characters(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string resultText(const Rational& value, const Rational& U95, int place, Rounding uncertaintyRounding,
                       char separator)
{
    const Rounded v = roundedTo(value, place, Rounding::NearestEven);
    const Rounded u = roundedTo(U95, place, uncertaintyRounding);
    if (plainRange(std::max(abs(value), U95)))
        return plain(v, separator) + " ± " + plain(u, separator);
    const int exponent = v.zero() ? u.lead() : std::max(v.lead(), u.lead());
    return "(" + scaled(v, exponent, separator) + " ± " + scaled(u, exponent, separator) + ")" + timesTenTo(exponent);
}

bool finite(double x)
{
    return std::isfinite(x);
}

// The ends about the value as coverageResult and intervalResult take them.
bool validEnds(const Rational& value, const CoverageEnds& ends)
{
    if (!finite(ends.low) || !(Rational(ends.low) < value))
        return false;
    return !ends.high || (finite(*ends.high) && Rational(*ends.high) > value);
}

// Whether the upper end is known: there is one, and at least the first digit
// of the upper half settled.
bool upperEndKnown(const Rational& value, const CoverageEnds& ends)
{
    if (!ends.high)
        return false;
    return !ends.highUnsettledAt || *ends.highUnsettledAt <= leadingPlace(Rational(*ends.high) - value);
}

int noFinerThan(int place, const std::optional<int>& unsettledAt)
{
    return unsettledAt ? std::max(place, *unsettledAt) : place;
}

// Where a lower end is rounded down: at `place`, or at its own first one
// or two digits where they are finer (a bound of 0,779 far below the value
// is "0,7", not "0"), never finer than it settled.
int lowerEndPlace(const Rational& low, int place, const std::optional<int>& unsettledAt)
{
    return noFinerThan(low == 0 ? place : std::min(place, uncertaintyPlace(abs(low))), unsettledAt);
}

// "value +a −b" with the value at placeV and the halves rounded up from the
// value as shown at their own places.
std::string halvesAt(const Rational& value, const Rational& low, const Rational& high, int placeV, int placeA,
                     int placeB, char separator)
{
    const Rounded v = roundedTo(value, placeV, Rounding::NearestEven);
    const Rational shownValue = v.value();
    const Rounded a = roundedTo(high - shownValue, std::max(placeA, placeV), Rounding::Ceiling);
    const Rounded b = roundedTo(shownValue - low, std::max(placeB, placeV), Rounding::Ceiling);
    const bool alike = plain(a, separator) == plain(b, separator);
    if (plainRange(std::max({abs(value), high - value, value - low})))
        return plain(v, separator) +
               (alike ? " ± " + plain(a, separator) : " +" + plain(a, separator) + " −" + plain(b, separator));
    const int exponent = v.zero() ? std::max(a.lead(), b.lead()) : std::max({v.lead(), a.lead(), b.lead()});
    return "(" + scaled(v, exponent, separator) +
           (alike ? " ± " + scaled(a, exponent, separator)
                  : " +" + scaled(a, exponent, separator) + " −" + scaled(b, exponent, separator)) +
           ")" + timesTenTo(exponent);
}

std::string halvesResult(const Rational& value, const CoverageEnds& ends, char separator)
{
    const Rational low(ends.low);
    const Rational high(*ends.high);
    const int placeA = noFinerThan(uncertaintyPlace(high - value), ends.highUnsettledAt);
    const int placeB = noFinerThan(uncertaintyPlace(value - low), ends.lowUnsettledAt);
    int placeV = placeFor(value, std::min(placeA, placeB));
    std::string text = halvesAt(value, low, high, placeV, placeA, placeB, separator);
    // Too long only where the value has many digits above the halves'
    // places; each step drops one of them.
    while (characters(text) > maxResultLength && placeV < 400)
        text = halvesAt(value, low, high, ++placeV, placeA, placeB, separator);
    return text;
}

std::string lowerBoundText(const Rational& value, const CoverageEnds& ends, char separator)
{
    const Rational low(ends.low);
    const int place = uncertaintyPlace(value - low);
    const Rounded v = roundedAt(value, place);
    const Rounded l = roundedAt(low, lowerEndPlace(low, place, ends.lowUnsettledAt), Rounding::Floor);
    return text::say(text::message(text::Id::atLeast, {shown(v, separator), shown(l, separator)}));
}

}  // namespace

std::string roundedAtPlace(double x, int place, char separator)
{
    if (!finite(x))
        return "—";
    const std::optional<Rounded> fast = nearestAtPlace(x, place);
    return plain(fast ? *fast : roundedAt(Rational(x), place), separator);
}

std::string readableAtPlace(double x, int place, char separator)
{
    if (!finite(x))
        return "—";
    const std::optional<Rounded> fast = nearestAtPlace(x, place);
    const Rounded r = fast ? *fast : roundedAt(Rational(x), place);
    return std::fabs(x) < 1e6 ? plain(r, separator) : scientific(r, separator);
}

std::string significantDigits(double x, int digits, char separator)
{
    if (x == 0 || !finite(x))
        return "0";
    // 10^-4 rounds up to its double and the double below it is below
    // 10^-4: the doubles' comparisons tell the plain range exactly.
    const bool plainShown = std::fabs(x) >= 1e-4 && std::fabs(x) < 1e6;
    if (const std::optional<Rounded> fast = nearestSignificant(x, digits))
        return plainShown ? plain(*fast, separator) : scientific(*fast, separator);
    const Rational exact(x);
    Rounded r = roundedAt(exact, leadingPlace(exact) - (digits - 1));
    // A carry (9,96 to 10,0) adds a digit, a zero: drop it.
    if (static_cast<int>(r.digits.size()) > digits) {
        r.digits.pop_back();
        ++r.place;
    }
    return plainRange(abs(exact)) ? plain(r, separator) : scientific(r, separator);
}

std::string significantDigits(Extended x, int digits, char separator)
{
    if (isNaN(x))
        return "0";
    const std::optional<double> stored = tryStoreDouble(x);
    return stored ? significantDigits(*stored, digits, separator) : text::say(text::Id::tooLargeToShow);
}

int uncertaintyPlace(const Rational& u)
{
    const int lead = leadingPlace(u);
    const char first = roundedTo(u, lead, Rounding::Floor).digits[0];
    return (first == '1' || first == '2') ? lead - 1 : lead;
}

int uncertaintyPlace(double u)
{
    return uncertaintyPlace(Rational(u));
}

int placeAtOrAbove(double noise)
{
    const Rational x(noise);
    const int lead = leadingPlace(x);
    return x == powerOfTen(lead) ? lead : lead + 1;
}

std::optional<std::string> coverageResult(const Rational& value, const CoverageEnds& ends, const NumberFormat& format)
{
    if (!validEnds(value, ends))
        return std::nullopt;
    return upperEndKnown(value, ends) ? halvesResult(value, ends, format.decimalSeparator)
                                      : lowerBoundText(value, ends, format.decimalSeparator);
}

std::optional<std::string> intervalResult(const Rational& value, const CoverageEnds& ends, const NumberFormat& format)
{
    if (!validEnds(value, ends))
        return std::nullopt;
    const Rational low(ends.low);
    const bool known = upperEndKnown(value, ends);
    const Rational half = known ? std::min(value - low, Rational(*ends.high) - value) : value - low;
    const int place = placeFor(value, uncertaintyPlace(half));
    const char separator = format.decimalSeparator;
    const std::string lowText =
        shown(roundedAt(low, lowerEndPlace(low, place, ends.lowUnsettledAt), Rounding::Floor), separator);
    if (!known)
        return "[" + lowText + "; ∞)";
    const Rounded high = roundedAt(Rational(*ends.high), noFinerThan(place, ends.highUnsettledAt), Rounding::Ceiling);
    return "[" + lowText + "; " + shown(high, separator) + "]";
}

std::optional<std::string> roundedResult(const Rational& value, double U95, const NumberFormat& format)
{
    if (!(U95 > 0) || !finite(U95))
        return std::nullopt;
    const Rational u(U95);
    int place = uncertaintyPlace(u);
    // Below the value's 17th digit U95 goes up to that digit.
    Rounding rounding = Rounding::NearestEven;
    if (const int finest = placeFor(value, place); finest > place) {
        place = finest;
        rounding = Rounding::AwayFromZero;
    }
    std::string text = resultText(value, u, place, rounding, format.decimalSeparator);
    // Too long only where the value has many digits above U95's place; each
    // step drops one of them.
    while (characters(text) > maxResultLength && place < 400) {
        ++place;
        text = resultText(value, u, place, Rounding::AwayFromZero, format.decimalSeparator);
    }
    return text;
}

std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format)
{
    if (!finite(value))
        return std::nullopt;
    return roundedResult(Rational(value), U95, format);
}

}  // namespace calc::analysis
