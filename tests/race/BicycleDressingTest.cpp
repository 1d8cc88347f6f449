// Dressing the field for a race: every opponent's bicycle a colour of its own, dealt anew for
// each race, the same deal for the same run seed.
#include "RaceFixture.h"

#include "engine/core/ProcessState.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/CycleList.h"
#include "race/BicycleDressing.h"

#include <set>
#include <vector>

namespace {

using racetest::RaceFixture;

// Builds races from a fixed seed and reads back what the dressing put on the bicycles. One fixture
// test compares the opponents' colours within a race and between races, and the other compares the
// player's parts with the model picked in the prefs. The last test needs no race: it calls
// dealSeed directly and resets the process state first, because the result depends on earlier
// calls.
class BicycleDressingTest : public RaceFixture {
protected:
    // A run whose races draw the full field of eight opponents, twice running.
    BicycleDressingTest() : RaceFixture(kFullFieldSeed) {}
    static constexpr std::uint64_t kFullFieldSeed = 24;

    // An opponent without a colour is recorded as -1 in all four channels, so the list keeps one
    // entry per active rider and the alpha check in the test can tell it from a painted one.
    std::vector<glm::vec4> opponentColours() {
        std::vector<glm::vec4> colours;
        for (engine::GameObject* o : engine::GameObject::findGameObjectsWithTag("Enemy")) {
            if (!o->activeInHierarchy()) continue;
            const auto m = race::BicycleDressing::colourOf(*o);
            colours.push_back(m ? m->color : glm::vec4(-1.f));
        }
        return colours;
    }
};

// std::set needs a strict ordering and glm::vec4 has no operator<. The first differing channel
// decides: (1,0,0,1) sorts before (1,0,1,1) on the third.
struct VecLess {
    bool operator()(const glm::vec4& a, const glm::vec4& b) const {
        for (int i = 0; i < 4; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        return false;
    }
};

TEST_F(BicycleDressingTest, EveryOpponentRidesAColourOfItsOwnDealtAnewEachRace) {
    engine.frame(1.f / 60.f);
    const auto first = opponentColours();
    ASSERT_EQ(first.size(), 8u);
    const std::set<glm::vec4, VecLess> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size());
    for (const glm::vec4& c : first) EXPECT_GE(c.a, 0.f) << "every opponent is painted";

    bool dealtAnew = false;
    // The first deal that differs ends the loop, so a new deal that happens to repeat the old one
    // does not fail the test by itself.
    for (int race = 0; race < 3 && !dealtAnew; ++race) {
        buildRace();
        engine.frame(1.f / 60.f);
        dealtAnew = opponentColours() != first;
    }
    EXPECT_TRUE(dealtAnew);
}

// The player's bicycle wears the chosen model's four material lists; the rider stays as it is.
TEST_F(BicycleDressingTest, ThePlayerRidesTheChosenModelsLookAndKeepsItsRider) {
    const auto jersey = [this] {
        engine::Transform* t = player().transform().find("bicycle_fullSusp_body/Cyclist_Man_Character/Jerkin_geo");
        return t ? t->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterials().at(0)->color
                 : glm::vec4(-1.f);
    };
    const glm::vec4 riderBefore = jersey();
    engine.prefs().setInt("selectedcycle", 1);
    flow().GetSelectedCycle();
    EXPECT_EQ(flow().pointerCycle, 1);
    const engine::GameObject& chosen = *flow().listOfCycles->model(1);
    const engine::GameObject& first = *flow().listOfCycles->model(0);
    for (int part = 0; part < 4; ++part) {
        SCOPED_TRACE(race::BicycleDressing::kParts[static_cast<std::size_t>(part)]);
        const auto worn = race::BicycleDressing::partMaterials(player(), part);
        ASSERT_FALSE(worn.empty());
        EXPECT_EQ(worn, race::BicycleDressing::partMaterials(chosen, part));
        // Equality with the chosen model proves little if both models look alike, so each part
        // must also differ from model 0.
        EXPECT_NE(worn, race::BicycleDressing::partMaterials(first, part));
    }
    // A missing rider gives -1 both before and after, which would compare equal; this rules that
    // out.
    EXPECT_GE(riderBefore.a, 0.f) << "the player has a rider";
    EXPECT_EQ(jersey(), riderBefore);
}

TEST(BicycleDressing, TheDealFollowsTheRunSeedAndTheRacesDressedSoFar) {
    engine::resetProcessState();
    // The declarators are evaluated left to right, so a1 is the first deal after the reset and a2
    // the second.
    const std::uint64_t a1 = race::BicycleDressing::dealSeed(7), a2 = race::BicycleDressing::dealSeed(7);
    engine::resetProcessState();
    EXPECT_EQ(race::BicycleDressing::dealSeed(7), a1);
    EXPECT_EQ(race::BicycleDressing::dealSeed(7), a2);
    EXPECT_NE(a1, a2);
    engine::resetProcessState();
    EXPECT_NE(race::BicycleDressing::dealSeed(8), a1);
}

}  // namespace
