// Whole 3-lap classic races on every track with the full riding field and the autopilot on
// the player's bicycle, watched every physics step: no rider rides through another or through
// a barrier, nobody leaves the course, no body drags on the road, and every opponent keeps
// racing to the end.
#include "../race/RaceFixture.h"
#include "SolidBodies.h"
#include "TrackRaces.h"

#include "bike/Autopilot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"
#include "opponents/EnemyMover.h"
#include "racemodel/Car.h"
#include "scenes/tracks/TrackMeshes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using solidtest::WorldBox;

// Deeper than a hard knock sinks two solid boxes into each other before the contact pushes
// them apart: half a rider's body is 0.21 m, half a barrier 0.35 m. m.
constexpr float kThroughDepth = 0.2f;

struct Worst {
    float depth = 0;
    std::string what;
    void note(float d, const std::string& who) {
        if (d > depth) depth = d, what = who;
    }
};

// Runs in every physics step of the race and keeps the worst of what it saw.
class FieldWatch : public engine::Behaviour {
public:
    const scenes::TrackLayout* layout = nullptr;
    std::vector<engine::Ref<engine::GameObject>> riders;
    std::vector<WorldBox> barriers;
    Worst riderOverlap, barrierOverlap, offCourse, belowRoad;
    Worst stall;  // the longest an opponent went without reaching its next route point, s
    int steps = 0;
    std::vector<int> lastNode, sinceNode;

    void fixedUpdate() override {
        if (shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay) return;
        ++steps;
        std::vector<std::vector<WorldBox>> bodies;
        for (const auto& r : riders) bodies.push_back(solidtest::boxesOf(*r));
        const float edge = layout->width() / 2 + scenes::kWallInset;
        for (std::size_t i = 0; i < riders.size(); ++i) {
            const std::string& name = riders[i]->name();
            for (std::size_t j = i + 1; j < riders.size(); ++j)
                riderOverlap.note(solidtest::deepestOverlap(bodies[i], bodies[j]), name + " in " + riders[j]->name());
            barrierOverlap.note(solidtest::deepestOverlap(bodies[i], barriers), name);
            const glm::vec3 p = riders[i]->transform().position();
            offCourse.note(solidtest::lateralOffset(*layout, p) - edge, name);
            belowRoad.note(layout->frameAt(layout->nearestS(p)).position.y - p.y, name);
            noteProgress(i);
        }
    }

    void noteProgress(std::size_t i) {
        lastNode.resize(riders.size(), -1);
        sinceNode.resize(riders.size(), 0);
        const auto* mover = riders[i]->getComponent<opponents::EnemyMover>();
        if (!mover) return;
        if (mover->currentNode != lastNode[i]) lastNode[i] = mover->currentNode, sinceNode[i] = 0;
        stall.note(static_cast<float>(++sinceNode[i]) * 0.02f, riders[i]->name());
    }
};

struct RaceSeed {
    const char* track;
    std::uint64_t seed;
};

class SolidRaceTest : public ::testing::TestWithParam<RaceSeed> {};

TEST_P(SolidRaceTest, NobodyRidesThroughAnotherRiderABarrierOrAWallAndEveryOpponentRacesToTheEnd) {
    engine::resetProcessState();
    bike::Autopilot::riding = true;
    engine::Engine e(racetest::seeded(GetParam().seed));
    const std::string track = GetParam().track;
    ASSERT_TRUE(solidtest::loadTrackRace(e, track, shell::GameModes::classicRace, 3));
    e.frame(1.f / 60.f);
    std::string error;
    const scenes::TrackLayout layout = *scenes::TrackLayout::load(track, error);

    auto& watch = engine::GameObject::create("FieldWatch").addComponent<FieldWatch>();
    watch.layout = &layout;
    auto& order = *racemodel::RaceController::raceController;
    std::vector<engine::Ref<solidtest::RoadTouches>> touches;
    for (const auto& car : order.allCars) {
        watch.riders.emplace_back(&car->gameObject());
        touches.emplace_back(&car->gameObject().addComponent<solidtest::RoadTouches>());
    }
    for (engine::GameObject* b : engine::GameObject::findGameObjectsWithTag("Barrier")) {
        const auto boxes = solidtest::boxesOf(*b);
        watch.barriers.insert(watch.barriers.end(), boxes.begin(), boxes.end());
    }
    ASSERT_GE(watch.riders.size(), 5u);
    ASSERT_FALSE(watch.barriers.empty());

    shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
    race::RaceManager::raceManager->CallWaitCorutine();
    const auto over = [] { return shell::tarnwell_engine::gameStatus == shell::GameState::gameOver; };
    for (int frames = 0; frames < 60 * 600 && !over(); ++frames) e.frame(1.f / 60.f);

    ASSERT_TRUE(over()) << "the player never finished";
    EXPECT_GT(watch.steps, 50 * 60);
    EXPECT_LT(watch.riderOverlap.depth, kThroughDepth) << watch.riderOverlap.what;
    EXPECT_LT(watch.barrierOverlap.depth, kThroughDepth) << watch.barrierOverlap.what;
    EXPECT_LT(watch.offCourse.depth, 0.3f) << watch.offCourse.what << " beyond the wall's face";
    EXPECT_LT(watch.belowRoad.depth, 1.f) << watch.belowRoad.what << " below the road";
    // The bodies stay clear of the road: riding, only the wheels touch it.
    for (const auto& t : touches) EXPECT_EQ(t->steps, 0) << t->gameObject().name() << " dragged its body on the road";
    // Every opponent kept racing to the end: never long without reaching its next route point
    // (4 m on), and a lap done at least by the time the player (much the fastest) has done three.
    EXPECT_LT(watch.stall.depth, 12.f) << watch.stall.what << " stood still";
    for (const auto& car : order.allCars) {
        if (car->isPlayer()) continue;
        const auto* mover = car->getComponent<opponents::EnemyMover>();
        SCOPED_TRACE(car->gameObject().name() + " backed off " + std::to_string(mover->backOffs) + ", put back " +
                     std::to_string(mover->putBackOnRoute));
        EXPECT_GE(car->currentLap, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SolidRaceTest,
                         ::testing::Values(RaceSeed{"ClassicRaceMode", 3}, RaceSeed{"ClassicRaceMode", 8},
                                           RaceSeed{"ClassicRaceMode", 21}, RaceSeed{"DriftTrackCheckpoint", 3},
                                           RaceSeed{"EliminationMode", 8}, RaceSeed{"TimeTrailMode", 21}),
                         [](const auto& info) {
                             return std::string(info.param.track) + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
