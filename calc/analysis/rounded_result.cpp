#include "rounded_result.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace calc::analysis {

namespace {

// The digits of |x| in full: every double has a finite decimal expansion.
struct ExactDecimal {
    std::string integerDigits;   // at least "0"
    std::string fractionDigits;  // as many as the expansion has, at least one
};

ExactDecimal exactDecimal(double x)
{
    // x = m·2^(e-53) with an integer m: 53 - e digits after the point end
    // the expansion (1074 at most, for the smallest subnormals).
    int e = 0;
    std::frexp(x, &e);
    const int fractionDigits = std::clamp(53 - e, 1, 1074);
    std::array<char, 1500> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                            std::chars_format::fixed, fractionDigits);
    (void)error;  // the buffer holds any double to this precision
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = text.find('.');
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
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

}  // namespace

std::string roundedAtPlace(double x, int place, char separator)
{
    const ExactDecimal exact = exactDecimal(x);
    // All digits, the integer part padded on the left so that the place
    // 10^place always falls inside it or the fraction.
    const std::size_t pad = place > 0 ? static_cast<std::size_t>(place) + 1 : 1;
    const std::string all = std::string(pad, '0') + exact.integerDigits + exact.fractionDigits;
    const std::size_t onesIndex = pad + exact.integerDigits.size() - 1;
    const auto lastKept = static_cast<std::size_t>(static_cast<long>(onesIndex) - place);

    std::string kept = all.substr(0, lastKept + 1);
    const std::string_view dropped = std::string_view(all).substr(lastKept + 1);
    const bool above = !dropped.empty() && (dropped[0] > '5' ||
                                            (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos));
    const bool tie = !dropped.empty() && dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string_view::npos;
    if (above || (tie && (kept.back() - '0') % 2 != 0))
        increment(kept);

    // kept holds the digits down to 10^place.
    std::string text;
    const int decimals = std::max(0, -place);
    std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    if (place > 0)
        integer.append(static_cast<std::size_t>(place), '0');
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    if (std::signbit(x) && !zero)
        text += '-';
    text += integer;
    if (decimals > 0) {
        text += separator;
        text += fraction;
    }
    return text;
}

namespace {

// The first significant digit of x ≠ 0 and its place, from the exact
// expansion rather than a logarithm that may land on either side of a power
// of ten.
struct FirstDigit {
    char digit;
    int place;
};

FirstDigit firstDigitOf(double x)
{
    const ExactDecimal exact = exactDecimal(x);
    const std::string all = exact.integerDigits + exact.fractionDigits;
    const std::size_t first = all.find_first_not_of('0');
    return {all[first], static_cast<int>(exact.integerDigits.size()) - 1 - static_cast<int>(first)};
}

}  // namespace

std::string significantDigits(double x, int digits, char separator)
{
    if (x == 0 || !std::isfinite(x))
        return "0";
    return roundedAtPlace(x, firstDigitOf(x).place - (digits - 1), separator);
}

std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format)
{
    if (!(U95 > 0) || !std::isfinite(U95) || !std::isfinite(value))
        return std::nullopt;
    const FirstDigit first = firstDigitOf(U95);
    const int place = (first.digit == '1' || first.digit == '2') ? first.place - 1 : first.place;
    return roundedAtPlace(value, place, format.decimalSeparator) + " ± " +
           roundedAtPlace(U95, place, format.decimalSeparator);
}

}  // namespace calc::analysis
