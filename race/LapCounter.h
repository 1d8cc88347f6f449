#pragma once
// The checkpoint race on "DriftTrackCheckpoint": the shared race flow (RaceFlow) raced for
// speed. The player's speed is sampled every frame; each completed lap closes the samples into
// a lap average, shown for five seconds of game time ("Avg Speed - 27.4"). At the end the mean
// of the lap averages must reach the target speed the menu drew, and the player must be third
// or better, for the win panel; the standings are then re-ranked by each rider's lap-average
// speed, and the prize follows that ranking (on either panel).
#include "race/RaceFlow.h"

#include <vector>

namespace race {

class LapCounter : public RaceFlow {
public:
    engine::Ref<engine::ui::Text> CycleSpeedTxt;
    engine::Ref<engine::ui::Text> lastLapAvgSpeedText, lastLapDistanceText, lastLapAvgSpeedLooseText,
        lastLapAvgDistanceLooseText;
    std::vector<float> speeds;  // the player's speed samples of the lap being ridden
    float targetSpeed = 0;
    engine::Ref<engine::GameObject> bikeRideOn;
    std::vector<float> AvgSpeedsInLaps;  // the player's lap averages, in lap order
    float avginthreelap = 0;             // mean of the lap averages at the end of the race
    float timeWhenDisappear = 0;
    engine::Ref<engine::ui::Image> presentLapAvgSpeed;  // the lap-average pop-up; child text "lastLapSpeed"
    float timeToAppear = 5;

    static engine::Ref<LapCounter> lapCounter;

    LapCounter();

    void awake() override;
    engine::Ref<engine::ui::Text>& speedText() override { return CycleSpeedTxt; }
    void ShowScoreAfterLApComplete() { ShowScore(); }

protected:
    void decide() override;
    void writeHeadlines(float average) override;
};

}  // namespace race
