// The same race twice: the real classic track, the same seed, the autopilot on the player's
// bicycle, one lap to the result. Everything the race order and the results read must come
// out the same both times, to the frame: for the steady expert and for the average rider,
// whose taps and nitro come from draws of its own.
#include "../race/RaceFixture.h"

#include "bike/Autopilot.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct RiderRun {
    std::string name;
    std::vector<std::uint64_t> splitFrames;  // the frame each node counted on
    std::vector<std::uint64_t> lapFrames;    // the frame each lap closed on
    std::vector<float> lapTimes;             // and the race clock then
    glm::vec3 endPosition{0.f};
};

struct RaceRun {
    std::vector<std::string> order;  // names, leader first, as the result was decided
    std::vector<RiderRun> riders;    // activation order, the player last
    int playerPlace = 0;
    std::uint64_t resultFrame = 0;
};

RaceRun rideOneLap(std::uint64_t seed, bike::AutopilotSkill skill) {
    engine::resetProcessState();
    bike::Autopilot::riding = true;
    bike::Autopilot::ridingSkill = skill;
    engine::Engine e(racetest::seeded(seed));
    scenes::registerScenes();
    frontend::startScript::setRaceParameters(shell::GameModes::classicRace, 1);
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    EXPECT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    e.frame(1.f / 60.f);
    auto& order = *racemodel::RaceController::raceController;
    RaceRun run;
    for (const auto& car : order.allCars) run.riders.push_back({car->gameObject().name(), {}, {}, {}, glm::vec3(0.f)});
    auto laps = racemodel::RaceEvents::lapCompleted.subscribe([&](racemodel::Car& car) {
        for (std::size_t i = 0; i < order.allCars.size(); ++i) {
            if (order.allCars[i].get() != &car) continue;
            run.riders[i].lapFrames.push_back(engine::Time::frameCount());
            run.riders[i].lapTimes.push_back(race::RaceManager::raceManager->startTimer);
        }
    });

    // The intro camera's hand-over, without its fly-around.
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
    race::RaceManager::raceManager->CallWaitCorutine();
    std::vector<int> counted(order.allCars.size(), 0);
    const auto over = [] { return shell::tarnwell_engine::gameStatus == shell::GameState::gameOver; };
    for (int frames = 0; frames < 60 * 200 && !over(); ++frames) {
        e.frame(1.f / 60.f);
        for (std::size_t i = 0; i < order.allCars.size(); ++i) {
            const int node = order.allCars[i]->cpt_waypoint + 1000 * order.allCars[i]->currentLap;
            if (node != counted[i]) run.riders[i].splitFrames.push_back(engine::Time::frameCount());
            counted[i] = node;
        }
    }

    run.resultFrame = engine::Time::frameCount();
    run.playerPlace = racemodel::RaceController::playerCyclePos;
    for (const auto& car : order.newwCarlist) run.order.push_back(car->gameObject().name());
    for (std::size_t i = 0; i < order.allCars.size(); ++i)
        run.riders[i].endPosition = order.allCars[i]->transform().position();
    return run;
}

TEST(RaceDeterminismTest, TheSameSeedAndRiderGiveTheSameRaceToTheFrame) {
    for (const bike::AutopilotSkill skill : {bike::AutopilotSkill::expert, bike::AutopilotSkill::average}) {
        SCOPED_TRACE(bike::toString(skill));
        const RaceRun first = rideOneLap(3, skill);
        const RaceRun second = rideOneLap(3, skill);

        ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gameOver);
        ASSERT_GE(first.riders.size(), 5u);
        ASSERT_FALSE(first.riders.back().lapFrames.empty()) << "the player's lap was never counted";

        EXPECT_EQ(first.order, second.order);
        EXPECT_EQ(first.playerPlace, second.playerPlace);
        EXPECT_EQ(first.resultFrame, second.resultFrame);
        ASSERT_EQ(first.riders.size(), second.riders.size());
        for (std::size_t i = 0; i < first.riders.size(); ++i) {
            const RiderRun &a = first.riders[i], &b = second.riders[i];
            SCOPED_TRACE(a.name);
            EXPECT_EQ(a.name, b.name);
            EXPECT_FALSE(a.splitFrames.empty());
            EXPECT_EQ(a.splitFrames, b.splitFrames);
            EXPECT_EQ(a.lapFrames, b.lapFrames);
            EXPECT_EQ(a.lapTimes, b.lapTimes);
            EXPECT_EQ(a.endPosition, b.endPosition);
        }
    }
}

}  // namespace
