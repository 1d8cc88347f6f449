// Reading the configuration server's answers.
#include "ads/AdConfigAnswer.h"

#include <gtest/gtest.h>

namespace {

using ads::AdConfigAnswer;

TEST(AdConfigAnswerTest, AnIdListReadsUpToItsFirstPieceThatIsNoNumber) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    // Reading stops at the first bad piece and keeps what came before: "6#" keeps the 6, while "6
    // #4" gives nothing because of the space. 99999999999 does not fit a 32-bit int and counts as
    // no number.
    for (const Case& c : {Case{"6#4#5", {6, 4, 5}}, Case{"6#x#4", {6}}, Case{"", {}}, Case{"x#6", {}}, Case{"6#", {6}},
                          Case{"6 #4", {}}, Case{"99999999999#6", {}}}) {
        SCOPED_TRACE(c.text);
        std::vector<int> list;
        AdConfigAnswer::readIdList(c.text, list);
        EXPECT_EQ(list, c.list);
    }
}

TEST(AdConfigAnswerTest, TheInterstitialAnswerGivesItsListAndMode) {
    struct Case {
        const char* text;
        std::vector<int> list;
        int mode;
    };
    // The first piece is the list and the last the mode, so "1~5~2" gives {1} and 2. Without "~"
    // the whole text is the mode. An unreadable mode drops the list too, as in "6#4~x".
    for (const Case& c : {Case{"4#6~2", {4, 6}, 2}, Case{"6", {}, 6}, Case{"6#4~x", {}, 1},
                          Case{"6#4#1~2", {6, 4, 1}, 2}, Case{"1~5~2", {1}, 2}, Case{"~2", {}, 2}, Case{"", {}, 1}}) {
        SCOPED_TRACE(c.text);
        std::vector<int> list;
        // Where a case expects 1 for an empty or unreadable mode, it is this starting value left
        // alone.
        int mode = 1;
        AdConfigAnswer::readInterstitial(c.text, list, mode);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST(AdConfigAnswerTest, OnlyTheExactSentinelBlanksTheNativeBanner) {
    EXPECT_TRUE(AdConfigAnswer::blanksNativeBanner("NATIVE_BLANK", "NATIVE_BLANK"));
    EXPECT_FALSE(AdConfigAnswer::blanksNativeBanner("NATIVE_BLANK\n", "NATIVE_BLANK"));
    EXPECT_FALSE(AdConfigAnswer::blanksNativeBanner("", "NATIVE_BLANK"));
}

}  // namespace
