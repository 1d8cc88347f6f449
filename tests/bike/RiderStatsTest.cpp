// The rider stats a race rides with, as read from the profile.
#include "bike/RiderStats.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case stores one LegPower in a fresh engine, then calls riderStats() with the log captured.
TEST(RiderStats, AStoredStatOutsideItsRangeRidesWithTheDefaultAndSaysSoOnce) {
    struct Case {
        float legPower;
        float expected;
        std::size_t lines;
    };
    // 36 is kept without a log line; 3e38, -4 and 0 each give 32 and one line, so zero counts as
    // out of range.
    const Case cases[] = {{36.f, 36.f, 0}, {3e38f, 32.f, 1}, {-4.f, 32.f, 1}, {0.f, 32.f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legPower);
        engine::Engine e;
        e.prefs().setFloat("LegPower", c.legPower);
        std::vector<std::string> lines;
        // Declared after lines, so it is destroyed before the vector its callback writes to.
        engine::LogCapture capture{[&lines](const std::string& line) { lines.push_back(line); }};
        const shell::UserDataMovement stats = bike::riderStats();
        EXPECT_EQ(stats.userSpeed, c.expected);
        // The brake stat was not set here, so a bad LegPower must leave it at 19.
        EXPECT_EQ(stats.userBrke, 19.f);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(e.prefs().getFloat("LegPower"), c.legPower) << "the stored row is left as it is";
    }
}

}  // namespace
