#pragma once
// The time trial on "TimeTrailMode": the shared race flow (RaceFlow) with no lap target. The
// riders circle the course until the race clock runs out, and the order at that moment decides:
// first place wins; second and third earn their prize on the loss panel. Half a second (scaled
// time) after the clock has run out every opponent brakes to a standstill.
#include "race/RaceFlow.h"

namespace race {

class TimeTrailManager : public RaceFlow {
public:
    engine::Ref<engine::ui::Text> lapSpeedTxt;
    engine::Ref<engine::GameObject> bikeRideOn;
    float& startTimerRandom = startTimer;  // the race clock, seconds left

    static engine::Ref<TimeTrailManager> timeTrailManager;

    /// The lap read-out's fixed target.
    static constexpr int kLapsShown = 20;

    TimeTrailManager();

    void awake() override;
    engine::Ref<engine::ui::Text>& speedText() override { return lapSpeedTxt; }
    void decide() override;
    void ShowScoreAfterLApComplete() { ShowScore(); }

protected:
    void playerLeftLine() override {}  // laps are counted, but never end the race
    void writeHeadlines(float) override {}

private:
    engine::Routine Stop_enemy();
};

}  // namespace race
