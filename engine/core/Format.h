#pragma once
// The game's number texts, one place for every component: whole-number "F0", the default
// number format (at most 7 significant digits), race clocks, ordinals and speeds.
// Locale-independent: the decimal point is always '.'.
#include <string>

namespace engine::format {

/// No decimals, halves away from zero (2.5 -> "3", -2.5 -> "-3"); -0 prints "0".
/// NaN prints "NaN", infinities "Infinity" / "-Infinity".
std::string f0(double v);

/// Shortest text of v rounded to 7 significant digits: "7500", "1687.5", "33.33333", "0.1";
/// exponent form below 1E-04 and from 1E+07 on ("1E+07", "1.5E-05"). -0 prints "0".
std::string number(float v);

/// Race clock of `seconds` (s) as minutes:seconds, "2:05"; both parts are floored.
/// Negative, NaN or infinite time shows "0:00".
std::string clock(float seconds);
/// Minutes as needed, seconds at least two digits: (2, 5) -> "2:05".
std::string clock(int minutes, int seconds);

/// English ordinal: "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "101st".
std::string ordinal(int n);

/// Speed in m/s to whole km/h: x 3.6, then halves to the even neighbour.
int speedKmh(float metresPerSecond);
/// On-screen speed text: f0(v) + " MPH".
std::string mph(float v);

}  // namespace engine::format
