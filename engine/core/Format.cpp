#include "engine/core/Format.h"

#include "engine/core/Mathf.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine::format {
namespace {

constexpr int kSignificantDigits = 7;

// Non-finite values as the game shows them; empty for finite ones.
std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return {};
}

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros, at least one
    int exponent = 0;    // decimal exponent of the first digit: value = d1.d2d3... x 10^exponent
};

// Rounds to 7 significant digits via fmt's exact scientific output ("d.dddddde+XX"). The texts
// here are put together with fmt rather than string concatenation, which GCC 12's optimiser
// misreads as overlapping copies (-Wrestrict).
Decimal toDecimal(float v) {
    const std::string sci = fmt::format("{:.{}e}", std::fabs(static_cast<double>(v)), kSignificantDigits - 1);
    const std::size_t e = sci.find('e');
    Decimal d;
    d.negative = v < 0.0f;
    const std::string_view text = sci;
    d.digits = fmt::format("{}{}", text.substr(0, 1), text.substr(2, e - 2));
    d.exponent = std::atoi(sci.c_str() + e + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.negative = false;
    return d;
}

std::string exponentText(const Decimal& d) {
    const std::string_view digits = d.digits;
    return fmt::format("{}{}{}E{}{:02d}", digits.substr(0, 1), digits.size() > 1 ? "." : "", digits.substr(1),
                       d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
}

std::string fixedText(const Decimal& d) {
    const std::string_view digits = d.digits;
    if (d.exponent < 0) return fmt::format("0.{:0>{}}{}", "", -d.exponent - 1, digits);
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    if (digits.size() <= whole) return fmt::format("{}{:0>{}}", digits, "", whole - digits.size());
    return fmt::format("{}.{}", digits.substr(0, whole), digits.substr(whole));
}

}  // namespace

std::string f0(double v) {
    if (std::string special = nonFiniteText(v); !special.empty()) return special;
    double r = std::round(v);  // std::round takes halves away from zero
    if (r == 0.0) r = 0.0;     // drops the sign of -0
    return fmt::format("{:.0f}", r);
}

std::string number(float v) {
    if (std::string special = nonFiniteText(v); !special.empty()) return special;
    const Decimal d = toDecimal(v);
    const bool useExponent = d.exponent < -4 || d.exponent >= kSignificantDigits;
    return fmt::format("{}{}", d.negative ? "-" : "", useExponent ? exponentText(d) : fixedText(d));
}

std::string clock(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) return clock(0, 0);
    // In double, t / 60 cannot round up to the next whole minute for any float t, so the
    // seconds part stays in [0, 59].
    const double t = seconds > 0.0f ? seconds : 0.0;  // -0 would print "-0:00"
    const double minutes = std::floor(t / 60.0);
    const int secs = static_cast<int>(std::floor(t - 60.0 * minutes));
    return fmt::format("{:.0f}:{:02d}", minutes, secs);
}

std::string clock(int minutes, int seconds) {
    const long long s = seconds;
    return fmt::format("{}:{}{:02d}", minutes, s < 0 ? "-" : "", s < 0 ? -s : s);
}

std::string ordinal(int n) {
    const int lastTwo = std::abs(n % 100);
    const int last = lastTwo % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    return fmt::format("{}{}", n, suffix);
}

int speedKmh(float metresPerSecond) { return mathf::roundToInt(metresPerSecond * 3.6f); }

std::string mph(float v) { return f0(v) + " MPH"; }

}  // namespace engine::format
