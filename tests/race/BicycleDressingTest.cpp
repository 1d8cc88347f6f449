// Dressing the field for a race: every opponent's bicycle a colour of its own, dealt anew for
// each race, the same deal for the same run seed.
#include "RaceFixture.h"

#include "engine/core/ProcessState.h"
#include "engine/render/Material.h"
#include "race/BicycleDressing.h"

#include <set>
#include <vector>

namespace {

using racetest::RaceFixture;

class BicycleDressingTest : public RaceFixture {
protected:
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
    ASSERT_GE(first.size(), 4u);
    const std::set<glm::vec4, VecLess> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size());
    for (const glm::vec4& c : first) EXPECT_GE(c.a, 0.f) << "every opponent is painted";

    bool dealtAnew = false;
    for (int race = 0; race < 3 && !dealtAnew; ++race) {
        buildRace();
        engine.frame(1.f / 60.f);
        dealtAnew = opponentColours() != first;
    }
    EXPECT_TRUE(dealtAnew);
}

TEST(BicycleDressing, TheDealFollowsTheRunSeedAndTheRacesDressedSoFar) {
    engine::resetProcessState();
    const std::uint64_t a1 = race::BicycleDressing::dealSeed(7), a2 = race::BicycleDressing::dealSeed(7);
    engine::resetProcessState();
    EXPECT_EQ(race::BicycleDressing::dealSeed(7), a1);
    EXPECT_EQ(race::BicycleDressing::dealSeed(7), a2);
    EXPECT_NE(a1, a2);
    engine::resetProcessState();
    EXPECT_NE(race::BicycleDressing::dealSeed(8), a1);
}

}  // namespace
