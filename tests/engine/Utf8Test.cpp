/*
 * Checks that broken UTF-8 is repaired with U+FFFD, one for each bad byte in these cases, and that
 * a prefix is cut by code points, not bytes.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace utf8 = engine::utf8;

TEST(Utf8, BadBytesBecomeTheReplacementCharacterAndGoodTextStaysAsItIs) {
    struct Case {
        std::string in, out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"Mia", "Mia"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB"},              // ë
        {"\xF0\x9F\x9A\xB2", "\xF0\x9F\x9A\xB2"},  // a bicycle, four bytes
        {"a\xFFz", "a" + fffd + "z"},
        {"\xC3", fffd},                        // cut short
        {"\xC0\xAF", fffd + fffd},             // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},  // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(utf8::valid(c.in), c.out);
        // Text is valid exactly when the repair changes nothing.
        EXPECT_EQ(utf8::isValid(c.in), c.in == c.out);
        EXPECT_TRUE(utf8::isValid(utf8::valid(c.in)));
    }
}

TEST(Utf8, APrefixCountsCodePointsAndNeverSplitsOne) {
    // The literal is split because \xAB followed by b would be read as one longer hex escape.
    // Three code points are four bytes here.
    EXPECT_EQ(utf8::prefix("Zo\xC3\xAB"
                           "bike",
                           3),
              "Zo\xC3\xAB");
    EXPECT_EQ(utf8::prefix("abc", 10), "abc");
    EXPECT_EQ(utf8::prefix("abc", 0), "");
    EXPECT_EQ(utf8::prefix(std::string(2'000'000, 'x'), 16).size(), 16u);
}

}  // namespace
