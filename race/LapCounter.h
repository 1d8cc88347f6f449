#pragma once
// The checkpoint race on "DriftTrackCheckpoint": the shared race flow (RaceFlow) raced for
// speed. The player's speed is sampled every frame, in every state; each lap completed at the
// start/finish line closes the samples into a lap average, shown for five seconds of game time
// ("Avg Speed - 27.4"; a paused race keeps it up). The race ends when the player leaves the
// line with the target laps done or when the clock runs out: the lap being ridden is closed as
// a lap, and the win panel opens only if the mean of the lap averages reaches the target speed
// the menu drew and the player is third or better by distance. Otherwise the loss panel opens,
// its place line green or black for the place and its speed line green or black for the
// speed, so the player sees which condition failed.
//
// Either way the standings are then re-ranked by each rider's lap-average speed (the sum of
// its lap averages over the target laps, so a rider with fewer laps ranks lower), and the
// place and prize follow that ranking: a podium place by lap speed is paid on the loss panel
// too. A race lost on the retry offer is not re-ranked: the prize follows the distance order.
#include "race/RaceFlow.h"

#include <string>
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

    /// The loss panel's colours for a condition met and one missed.
    static const glm::vec4 kConditionMet, kConditionMissed;
    /// The samples a lap holds before the sample list grows: the whole race clock and some,
    /// a sample a frame at 60 frames a second.
    static constexpr float kSamplesPerSecond = 60.f;
    static constexpr float kSpareSeconds = 60.f;

    LapCounter();

    void awake() override;
    void start() override;
    engine::Ref<engine::ui::Text>& speedText() override { return CycleSpeedTxt; }
    void ShowScoreAfterLApComplete() { ShowScore(); }

    /// Appends the player's speed to this lap's samples.
    void CalculateSpeed();
    /// Closes the lap: the mean of its samples joins the lap averages and shows on the pop-up
    /// for timeToAppear seconds of game time; the samples start afresh. 0 for a lap without
    /// samples.
    float returnAverage();
    /// The mean of the player's lap averages; 0 before the first.
    float CheckLabSpeedInlaps() const;
    /// Re-ranks the race order by lap-average speed (the race controller's Player_Rank).
    void Calculate_All_AvgSpeed();
    /// The clock step: the clock runs down, the pop-up hides when due, and a clock run out
    /// ends the race.
    void StartCounDown() override;
    /// The end of the race: the lap being ridden is closed, the standings are re-ranked by lap
    /// speed and the win or the loss panel opens.
    void decide() override;

protected:
    void sampleFrame() override { CalculateSpeed(); }
    void playerLeftLine() override;
    void writeLossPlace() override;
    void beforePaying() override;
    void writeHeadlines(float average) override;
    void paused() override;
    void resumed() override;

private:
    bool won_ = false;        // the win panel opened
    std::string lapMessage_;  // the lap average's pop-up text, written in place
};

}  // namespace race
