/*
 * Pins down the exact text and rounding that the format functions produce for numbers, clocks,
 * ordinals and speeds. The functions are called directly with no shared state, mostly from tables
 * of input and expected output. The tables concentrate on the places where neighbouring rules
 * meet: halves, negative zero, the switch to exponents, minute boundaries and non-finite input.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace f = engine::format;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(FormatF0, RoundsHalvesAwayFromZero) {
    struct Case {
        double in;
        const char* out;
    };
    // A result that rounds to zero drops its sign, so -0.4 gives "0". Large values stay in plain
    // digits, without an exponent.
    const Case cases[] = {{2.5, "3"},       {-2.5, "-3"},       {3.5, "4"},          {0.4, "0"},
                          {0.5, "1"},       {-0.4, "0"},        {-0.0, "0"},         {1.49999, "1"},
                          {1687.5, "1688"}, {7500, "7500"},     {-12.7, "-13"},      {1e15, "1000000000000000"},
                          {kNaN, "NaN"},    {kInf, "Infinity"}, {-kInf, "-Infinity"}};
    for (const Case& c : cases) EXPECT_EQ(f::f0(c.in), c.out) << c.in;
}

TEST(FormatNumber, ShortestTextWithSevenSignificantDigits) {
    struct Case {
        float in;
        const char* out;
    };
    // Plain digits run from 0.0001 up to 9999999; beyond either end the text switches to an
    // exponent. Seven digits hide float noise, so 0.1f + 0.2f reads "0.3". The literal 9999999.5f
    // is already 10000000 as a float, because floats of that size are 1 apart, hence "1E+07".
    const Case cases[] = {
        {7500.0f, "7500"},
        {1687.5f, "1687.5"},
        {100.0f / 3.0f, "33.33333"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-1.0f, "-1"},
        {-1687.5f, "-1687.5"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {123456.7f, "123456.7"},
        {0.3f, "0.3"},
        {0.1f + 0.2f, "0.3"},
        {150.0f, "150"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1.5e-5f, "1.5E-05"},
        {1e-5f, "1E-05"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-1e7f, "-1E+07"},
        {1e20f, "1E+20"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-40f, "9.999946E-41"},
        {9999999.5f, "1E+07"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(f::number(c.in), c.out) << c.out;
}

TEST(FormatClock, FloorsMinutesAndSeconds) {
    struct Case {
        float in;
        const char* out;
    };
    // Seconds are cut, never rounded up: 179.99998 stays "2:59". Minutes run past 60 with no hours
    // part, and negative or non-finite times read "0:00".
    const Case cases[] = {{150.0f, "2:30"},     {125.7f, "2:05"},  {9.99f, "0:09"},     {0.0f, "0:00"},
                          {3600.0f, "60:00"},   {59.999f, "0:59"}, {60.0f, "1:00"},     {119.99999f, "1:59"},
                          {179.99998f, "2:59"}, {450.0f, "7:30"},  {6000.5f, "100:00"}, {-1.0f, "0:00"},
                          {-0.0f, "0:00"},      {kNaN, "0:00"},    {kInf, "0:00"}};
    for (const Case& c : cases) EXPECT_EQ(f::clock(c.in), c.out) << c.in;
}

TEST(FormatClock, RawMinutesAndSeconds) {
    EXPECT_EQ(f::clock(2, 5), "2:05");
    EXPECT_EQ(f::clock(0, 0), "0:00");
    EXPECT_EQ(f::clock(123, 59), "123:59");
    // This overload does not carry seconds into minutes: 100 seconds stay 100. Padding applies to
    // the digits after the sign, so -5 becomes "-05".
    EXPECT_EQ(f::clock(1, 100), "1:100");
    EXPECT_EQ(f::clock(-1, -5), "-1:-05");
}

TEST(FormatOrdinal, EnglishSuffixes) {
    struct Case {
        int in;
        const char* out;
    };
    // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 101
    // takes "st". Negative numbers follow their magnitude.
    const Case cases[] = {{1, "1st"},       {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {0, "0th"},
                          {11, "11th"},     {12, "12th"}, {13, "13th"},   {14, "14th"},   {21, "21st"},
                          {22, "22nd"},     {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
                          {1002, "1002nd"}, {-1, "-1st"}, {-11, "-11th"}};
    for (const Case& c : cases) EXPECT_EQ(f::ordinal(c.in), c.out) << c.in;
}

TEST(FormatSpeed, KmhRoundsHalvesToEven) {
    struct Case {
        float metresPerSecond;
        int kmh;
    };
    // 0.625 and 1.875 m/s give exact halves in float (2.25 and 6.75 do not).
    const Case cases[] = {{0.0f, 0}, {10.0f, 36}, {0.625f, 2}, {1.875f, 7}, {-0.625f, -2}, {27.7778f, 100}, {kNaN, 0}};
    // The factor is 3.6: 0.625 gives 2.25 and so 2, while 1.875 gives 6.75 and so 7. NaN needs its
    // own answer, 0, because converting it to int is undefined in C++.
    for (const Case& c : cases) EXPECT_EQ(f::speedKmh(c.metresPerSecond), c.kmh) << c.metresPerSecond;
}

TEST(FormatSpeed, MphText) {
    // The argument is already in miles per hour; it is only rounded, 42.5 to 43.
    EXPECT_EQ(f::mph(42.5f), "43 MPH");
    EXPECT_EQ(f::mph(0.0f), "0 MPH");
    EXPECT_EQ(f::mph(-0.2f), "0 MPH");
}
