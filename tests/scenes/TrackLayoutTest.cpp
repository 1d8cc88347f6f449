// The course data: every track a closed lap of race length with its nodes, grid and spans where
// they belong; every field of a file checked, the look and the crossings included.
#include "TrackRaces.h"

#include "scenes/tracks/TrackLayout.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using scenes::TrackLayout;

TrackLayout load(const std::string& name) {
    std::string error;
    auto t = TrackLayout::load(name, error);
    EXPECT_TRUE(t) << error;
    return t ? *t : TrackLayout{};
}

// Every track file of the game: each holds up as a race course.
class EveryTrack : public ::testing::TestWithParam<const char*> {
protected:
    TrackLayout t = load(GetParam());
};

TEST_P(EveryTrack, TheLapIsOfRaceLengthWithNodesWellUnderFiftyMetresApart) {
    EXPECT_GT(t.length(), 600);
    EXPECT_LT(t.length(), 1200);
    const auto nodes = t.nodeDistances();
    ASSERT_GE(nodes.size(), 3u);
    EXPECT_EQ(nodes.front(), 0);  // node 1 on the start line
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float next = i + 1 < nodes.size() ? nodes[i + 1] : t.length();
        EXPECT_LT(next - nodes[i], 50) << i;
    }
    for (const scenes::BridgeSpan& b : t.bridges()) EXPECT_TRUE(t.onBridge((b.from + b.to) / 2));
    EXPECT_GE(t.itemSpots().size(), 3u) << "several groups of items a lap";
}

TEST_P(EveryTrack, TheCentreLineIsClosedAndFramesAreLevelAndOrthogonal) {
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

TEST_P(EveryTrack, TheGridStandsBehindTheStartLineOnTheRoad) {
    const auto grid = t.startGrid(9);
    ASSERT_EQ(grid.size(), 9u);
    for (const auto& slot : grid) {
        const float s = t.nearestS(slot.position);
        EXPECT_GT(s, t.length() - 30);  // behind the line, not across it
        EXPECT_LT(glm::length(slot.position - t.pointAt(s)), t.width() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::ValuesIn(solidtest::kTracks),
                         [](const auto& info) { return std::string(info.param); });

// The figure-eight's viaduct: at the crossing the two levels are told apart by height, and
// the land follows the road below.
TEST(TrackLayoutTest, WhereTheFigureEightCrossesItselfEachLevelIsFoundByItsHeight) {
    const TrackLayout t = load("TimeTrailMode");
    ASSERT_EQ(t.bridges().size(), 1u);
    const scenes::BridgeSpan& deck = t.bridges()[0];
    EXPECT_TRUE(deck.overRoad);
    // The crossing: the deck's point over another stretch of the course (not its own ramps).
    float over = 0, under = 0, closest = 1e9f;
    for (float s = deck.from; s <= deck.to; s += 0.5f)
        for (float u = deck.to + 100; u < t.length() + deck.from - 100; u += 0.5f) {
            const glm::vec3 a = t.pointAt(s), b = t.pointAt(u);
            const float d = glm::length(glm::vec2(a.x - b.x, a.z - b.z));
            if (d < closest) closest = d, over = s, under = u;
        }
    ASSERT_LT(closest, 1.f) << "the deck crosses the course";
    EXPECT_GE(t.pointAt(over).y - t.pointAt(under).y, scenes::kMinCrossingClearance);
    EXPECT_NEAR(t.nearestS(t.pointAt(over) + glm::vec3(0, 1, 0)), over, 2.f) << "a rider on the deck";
    EXPECT_NEAR(t.nearestS(t.pointAt(under) + glm::vec3(0, 1, 0)), under, 2.f) << "a rider under it";
    const glm::vec3 p = t.pointAt(over);
    EXPECT_NEAR(t.nearestGroundS(p.x, p.z), under, 2.f) << "the land under the deck";
    EXPECT_FALSE(t.onOverpass(under));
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
        {with(R"("palette": [0.1, 0.2, 0.3])"), "palette must be an object"},
        {with(R"("palette": {"grass": "green"})"), "palette.grass must be [r, g, b]"},
        {with(R"("palette": {"grass": [0.1, 0.2]})"), "palette.grass must be [r, g, b]"},
        {with(R"("palette": {"sky": [0.1, 1.5, 0.3]})"), "palette.sky[1] must be from 0 to 1"},
        {with(R"("palette": {"water": [0.1, null, 0.3]})"), "palette.water[1] must be a number"},
        {with(R"("palette": {"fogStart": "near"})"), "palette.fogStart must be a number"},
        {with(R"("palette": {"fogStart": 300, "fogEnd": 200})"), "palette.fogEnd must be beyond"},
        {with(R"("scenery": {"treeKind": "palm"})"), R"(scenery.treeKind must be "fir" or "round")"},
        {with(R"("scenery": {"treeKind": 1})"), "scenery.treeKind must be text"},
        {with(R"("scenery": {"rocks": -1})"), "scenery.rocks must be from 0 to 2000"},
        {with(R"("bridges": [{"fromPoint": 1, "toPoint": 2, "crosses": "lava"}])"),
         R"(bridges[0].crosses must be "water" or "road")"},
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

// A track's look: the palette's colours and fog, its kind of tree and its rocks; what a file
// leaves out keeps the classic look.
TEST(TrackLayoutTest, ThePaletteAndSceneryAreReadWithTheClassicLookByDefault) {
    const std::string square = R"("points": [[0,0,0],[100,0,0],[100,100,0],[0,100,0]])";
    auto with = [&](const std::string& more) { return "{" + square + ", " + more + "}"; };
    std::string error;
    const auto plain = TrackLayout::parse("{" + square + "}", error);
    ASSERT_TRUE(plain) << error;
    const scenes::TrackPalette classic;
    EXPECT_EQ(plain->palette().grass, classic.grass);
    EXPECT_EQ(plain->palette().horizon, classic.horizon);
    EXPECT_EQ(plain->treeKind(), scenes::TreeKind::fir);
    EXPECT_EQ(plain->rockCount(), 0);
    const auto dressed = TrackLayout::parse(
        with(R"("palette": {"grass": [0.5, 0.25, 0], "fogEnd": 600}, "scenery": {"treeKind": "round", "rocks": 12})"),
        error);
    ASSERT_TRUE(dressed) << error;
    EXPECT_EQ(dressed->palette().grass, glm::vec3(0.5f, 0.25f, 0.f));
    EXPECT_EQ(dressed->palette().road, classic.road) << "what is left out stays as it was";
    EXPECT_EQ(dressed->palette().fogEnd, 600.f);
    EXPECT_EQ(dressed->treeKind(), scenes::TreeKind::round);
    EXPECT_EQ(dressed->rockCount(), 12);
}

// A course that runs into itself is refused, unless a deck carries one road over the other
// with room beneath: a flat figure-eight, one whose deck is too low, one that is high enough.
TEST(TrackLayoutTest, ACourseCrossesItselfOnlyOnADeckHighEnoughOverTheRoadBelow) {
    const auto eight = [](float deckHeight, const std::string& bridge) {
        return fmt::format(R"({{"points": [[0,0,0],[100,100,0],[200,0,0],[100,-100,0],
                              [0,0,{}],[-100,100,0],[-200,0,0],[-100,-100,0]], "bridges": [{}]}})",
                           deckHeight, bridge);
    };
    const std::string deck = R"({"fromPoint": 3, "toPoint": 5, "crosses": "road"})";
    std::string error;
    EXPECT_FALSE(TrackLayout::parse(eight(0, ""), error));
    EXPECT_NE(error.find("the course runs into itself"), std::string::npos) << error;
    EXPECT_FALSE(TrackLayout::parse(eight(4, deck), error)) << "4 m is too low";
    EXPECT_NE(error.find("at least 6 m over the road"), std::string::npos) << error;
    EXPECT_FALSE(TrackLayout::parse(eight(8, R"({"fromPoint": 3, "toPoint": 5})"), error)) << "over water";
    const auto high = TrackLayout::parse(eight(8, deck), error);
    ASSERT_TRUE(high) << error;
    EXPECT_TRUE(high->onOverpass(high->bridges()[0].from + 1));
}

}  // namespace
