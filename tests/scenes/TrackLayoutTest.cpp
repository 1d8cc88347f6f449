// The course data: a closed lap of race length with its nodes, grid and spans where they belong.
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

namespace {

using scenes::TrackLayout;

TrackLayout classic() {
    std::string error;
    auto t = TrackLayout::load("ClassicRaceMode", error);
    EXPECT_TRUE(t) << error;
    return *t;
}

TEST(TrackLayoutTest, TheClassicLapIsOfRaceLengthWithNodesWellUnderAHundredMetresApart) {
    const TrackLayout t = classic();
    EXPECT_GT(t.length(), 600);
    EXPECT_LT(t.length(), 1000);
    const auto nodes = t.nodeDistances();
    ASSERT_GE(nodes.size(), 3u);
    EXPECT_EQ(nodes.front(), 0);  // node 1 on the start line
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float next = i + 1 < nodes.size() ? nodes[i + 1] : t.length();
        EXPECT_LT(next - nodes[i], 50) << i;
    }
    EXPECT_EQ(t.bridges().size(), 1u);
    EXPECT_TRUE(t.onBridge((t.bridges()[0].from + t.bridges()[0].to) / 2));
}

TEST(TrackLayoutTest, TheCentreLineIsClosedAndFramesAreLevelAndOrthogonal) {
    const TrackLayout t = classic();
    EXPECT_LT(glm::length(t.pointAt(0) - t.pointAt(t.length())), 1e-3f);
    EXPECT_LT(glm::length(t.pointAt(-5) - t.pointAt(t.length() - 5)), 1e-3f);
    for (float s = 0; s < t.length(); s += 37) {
        const auto f = t.frameAt(s);
        EXPECT_NEAR(glm::length(f.forward), 1, 1e-4);
        EXPECT_NEAR(f.right.y, 0, 1e-5);
        EXPECT_NEAR(glm::dot(f.right, f.forward), 0, 1e-3);
        EXPECT_NEAR(t.nearestS(f.position), s, 2.0) << s;
    }
}

TEST(TrackLayoutTest, TheGridStandsBehindTheStartLineOnTheRoad) {
    const TrackLayout t = classic();
    const auto grid = t.startGrid(9);
    ASSERT_EQ(grid.size(), 9u);
    for (const auto& slot : grid) {
        const float s = t.nearestS(slot.position);
        EXPECT_GT(s, t.length() - 30);  // behind the line, not across it
        EXPECT_LT(glm::length(slot.position - t.pointAt(s)), t.width() / 2);
    }
}

TEST(TrackLayoutTest, BadFilesAreRefusedWithAReason) {
    const char* cases[] = {"not json", R"({"points": [[0,0,0],[1,1,1]]})",
                           R"({"points": [[0,0],[1,1,1],[2,2,2],[3,3,3]]})",
                           R"({"points": [[0,0,0],[1,0,0],[1,1,0],[0,1,0]]})"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(TrackLayout::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A field of the wrong type or out of bounds is refused with the field named, never thrown
// out of the reader; the course's size is bounded so a build stays quick and small.
TEST(TrackLayoutTest, EveryFieldIsCheckedAndTheErrorNamesIt) {
    const std::string square = R"("points": [[0,0,0],[100,0,0],[100,100,0],[0,100,0]])";
    auto with = [&](const std::string& more) { return "{" + square + (more.empty() ? "" : ", " + more) + "}"; };
    struct Case {
        std::string text;
        const char* names;
    };
    const Case cases[] = {
        {with(R"("width": "11")"), "width"},
        {with(R"("name": 5)"), "name"},
        {with(R"("bridges": [1])"), "bridges[0]"},
        {with(R"("bridges": [{"fromPoint": 1.5, "toPoint": 2}])"), "bridges[0].fromPoint"},
        {with(R"("bridges": [{"fromPoint": 2, "toPoint": 9}])"), "bridges[0].toPoint"},
        {with(R"("scenery": {"seed": "seven"})"), "scenery.seed"},
        {with(R"("scenery": {"trees": 1e9})"), "scenery.trees"},
        {with(R"("scenery": [])"), "scenery"},
        {with(R"("barriers": {"at": 0.5})"), "barriers"},
        {with(R"("barriers": [{"offset": 2}])"), "barriers[0]"},
        {with(R"("cones": [[0.5, "left"]])"), "cones[0][1]"},
        {with(R"("itemSpots": [[0.1]])"), "itemSpots[0]"},
        {with(R"("nodeSpacing": null)"), "nodeSpacing"},
        {R"({"points": [[0,0,0],[1e18,0,0],[100,100,0],[0,100,0]]})", "points[1][0]"},
        {R"({"points": [[0,0,0],[1800,0,0],[1800,1800,0],[0,1800,0]]})", "m long"},
        {R"({"points": "round"})", "points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(TrackLayout::parse(c.text, error));
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(TrackLayout::parse(with(R"("width": 11, "scenery": {"seed": 7, "trees": 10})"), error)) << error;
}

}  // namespace
