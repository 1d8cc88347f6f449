#pragma once
// The race flow every mode controller shares, on the start/finish line's trigger volume: the
// four-second countdown (RaceCountdown), the race clock (RaceClock), the finish line
// (FinishLine), the result panels and the scoring (RaceScoring), the double reward, and
// pause, retry and leaving the race. Each mode's controller (RaceManager, LapCounter,
// EliminationManager, TimeTrailManager) is this skeleton with its own steps where the mode
// differs: how the race is decided, what the loss panel says, what the panels' headline texts
// read, and what else happens on the clock. What differs as plain data (the HUD's read-outs,
// the finish rule, the order of the scoring steps) is read from the mode's row of the mode
// table. In the checkpoint race a pending first-run tutorial holds the countdown and the clock
// until its steps are dismissed (TutorialGate).
//
// Every frame the place, lap and speed read-outs are refreshed, the back key is read, the
// clock runs once the countdown has ended, and a watched double-reward video shows the doubled
// prize. In a mode whose HUD freezes once the race is over, only the last of these goes on
// then.
//
// Pause, retry and leaving: once the race is in play, the pause button or the back key
// (Escape) opens the pause panel (PausePanel), and only when its 0.85 s opening ends is the
// race paused: gamePause, time scale 0, the race's sounds held (RaceSounds). Resuming (the
// resume button or the back key) sets the race going again at once while the panel closes.
// Losing the player's focus pauses a race in play at once, and only the player resumes it.
// The back key does nothing before the countdown has ended, nor once the race is over. A fall
// of the player's bicycle opens the retry panel (RetryCountdown): a few seconds to take the
// retry, or the race is lost with no prize. Restart and home leave through the loading screen
// (RaceExit).
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "race/BicycleDressing.h"
#include "race/PlaceDecision.h"
#include "race/RaceSounds.h"
#include "shell/GameTypes.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace bike {
class controlHub;
}
namespace frontend {
class CycleList;
}

namespace racemodel {
class Car;
struct RaceMode;
}  // namespace racemodel

namespace race {

class RaceFlow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> timeImage;       // the countdown image; its sprite changes each second
    engine::Ref<engine::ui::Image> timeImage_base;  // countdown container, with the one-second gauge "base"
    engine::Ref<engine::GameObject> pausePanel, winPanel, loosePanel, replayPanel;
    engine::Ref<engine::ui::Button> pauseBTN;
    engine::Ref<engine::ui::Text> timerCountText;
    int target_lap = 1;
    engine::Ref<racemodel::Car> firstCycle, scndCycle, thirdCycle;
    engine::Ref<engine::ui::Text> CurrentLap, playerPositionText;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<bike::controlHub> outsideControls;
    engine::Ref<engine::ui::Text> winnerTextLapComplete, runnerTextLapComplete, looserTextLapComplete;
    engine::Ref<engine::ui::Text> winnerTextLapFailed, runnerTextLapFailed, looserTextLapFailed;
    engine::Ref<engine::ui::Text> Player_lose_pos;
    engine::Ref<engine::GameObject> Player_bonus_win, Player_bonus_loose;  // each with a child text "amount"
    engine::Ref<engine::GameObject> mainPlayer;
    engine::Ref<engine::ui::Text> istPrizeTextWin, sndPrizeTextWin, thirdPrizeTextWin;
    engine::Ref<engine::ui::Text> istPrizeTextFailed, sndPrizeTextFailed, thirdPrizeTextFailed;
    engine::Ref<engine::AudioSource> gamePlayBGSound;
    engine::AudioClip winAudioClip, looseAudioClip;
    engine::Ref<racemodel::Car> playerCar;
    std::vector<engine::ui::Sprite> time_image;  // 3, 2, 1, go
    engine::Ref<engine::GameObject> Reward_Btn;
    bool canStartCountDown = false;
    bool scoreShown = false;
    float wonAmount = 0;
    float startTimer = 600;
    float duration = 1.1f;
    int timerCount = 0;                      // seconds left on the retry panel
    int timerCountMax = 5;                   // where the retry panel starts counting
    engine::Ref<engine::ui::Text> timerTxt;  // the retry panel's seconds
    glm::vec3 initialsePos{0.f};             // the pause panel's anchored position before it opened

    // Dressing (before the first frame): the chosen model's materials on the player's bicycle,
    // a colour from the shuffled palette on each opponent's, an outfit on each opponent rider.
    int pointerCycle = 0;  // the chosen model ("selectedcycle")
    MaterialList frontWheelMat, backwheelMat, bodyMat, pendulumMat;
    MaterialList enemyCyclesMat;                    // the palette: at least one colour an opponent
    std::vector<MaterialList> enemyOutfits;         // the outfits, two materials each
    engine::Ref<frontend::CycleList> listOfCycles;  // the bicycle models, in garage order

    /// The controller of the track scene now running, whichever its mode; null off a track.
    static engine::Ref<RaceFlow> current;

    explicit RaceFlow(shell::GameModes mode);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerExit(engine::Collider& other) override;

    /// The mode this controller runs, and its row of the mode table.
    shell::GameModes gameMode() const { return mode_; }
    const racemodel::RaceMode& mode() const;
    /// The speed read-out (each mode has its own name for it).
    virtual engine::Ref<engine::ui::Text>& speedText() = 0;

    /// Dresses the player's bicycle in the materials of the model chosen in the garage.
    void GetSelectedCycle();
    /// Deals every racing opponent a colour of the freshly shuffled palette (all different)
    /// and its rider a random outfit.
    void ChangeEnemyCycle();

    /// Starts the countdown (the intro camera calls it when its fly-over ends).
    void CallWaitCorutine();
    /// One frame of the race clock; the mode's own clock steps run on it.
    virtual void StartCounDown();
    /// Win jingle, the win panel, the scoring and one more win towards the level, in the
    /// mode's order; nothing once the race has been scored.
    void ShowWinPanel();
    /// Loss jingle, the player's place, the loss panel, the scoring; nothing once the race
    /// has been scored.
    void ShowLoosePanel();
    /// Scores the race into the profile once; a repeated call does nothing.
    void ShowScore();
    /// The double-reward button: asks for a rewarded video worth the prize.
    void WV_Btn();
    /// After a watched video paid the doubled prize: shows it on the place's prize text.
    void Reward_double();
    /// The place, lap and speed read-outs.
    void ShowPlayerPosition();

    /// The pause button: once the race is in play, opens the pause panel; the race pauses
    /// when the opening ends.
    void CallPause();
    /// The resume button: the race goes on at once while the pause panel closes.
    void CallGamePlayResume();
    /// After the player's fall: the retry panel with its count.
    void OpenReaplayPanel();
    /// The retry button: the bicycle goes back on the course and the count stops.
    void RestartBike();
    /// One count of the retry panel, once a second while it is open; at zero the race is lost.
    void timer();
    /// The restart buttons: the track again, with the same race parameters.
    void Restart();
    /// The home buttons: back to the main menu.
    void GotoHome();

    /// The player's speed as the read-outs show it.
    float playerSpeed() const;
    /// The race order of the scene's race controller (leader first); empty off a track.
    static const std::vector<engine::Ref<racemodel::Car>>& raceOrder();

    /// The mode's place decision on the race order as it stands: it opens a result panel.
    /// The flow calls it on a freshly refreshed order when the player finishes or the clock
    /// runs out; nothing once the race has been scored or is being left.
    virtual void decide() = 0;

protected:
    // --- the mode's own steps

    /// The player left the start/finish line: the race is decided once the laps are done.
    virtual void playerLeftLine();
    /// The retry offer ran out: the race is lost with no prize.
    virtual void retryTimedOut() { ShowLoosePanel(); }
    /// Writes the player's place on the loss panel: "Alex Rank 5th".
    virtual void writeLossPlace();
    /// The mode's step before the prize is paid (its policy says whether it has one).
    virtual void beforePaying() {}
    /// The panels' headline texts (step 9 of the scoring; `average` is the race's average speed
    /// where the mode's headline shows it). The podium and the prizes are written by the flow.
    virtual void writeHeadlines(float average) = 0;
    /// Once a frame before anything else, in every state.
    virtual void sampleFrame() {}
    /// The race has just paused (the race's sounds are held).
    virtual void paused() {}
    /// The race has just resumed (the race's sounds play on).
    virtual void resumed() {}

    /// Refreshes the race order and decides on it.
    void decideOnFreshOrder();
    /// The place decision by the order as it stands: the first three riders are noted, the
    /// player's place among them earns its prize, `beforePanel` sees the decision, the win or
    /// the loss panel opens, and the achievements hear the place.
    PlaceDecision decideByPlace(const std::function<void(const PlaceDecision&)>& beforePanel = {});
    /// Runs the clock down one frame and writes it; true on a step on which the clock has run
    /// out with the race not yet scored.
    bool runClock();
    void writeClock();
    bool leaving() const { return leaving_; }

private:
    engine::Routine Wait();
    void setClockRunning(bool running);
    void playJingle(const engine::AudioClip& clip);
    void openPanel(const engine::Ref<engine::GameObject>& panel);
    void writeResultTexts(float average);
    void backKey();
    void pauseNow();
    void onFocusChanged(bool focused);
    void playerFell();
    bool pauseShowing() const;
    bool frozen() const;

    shell::GameModes mode_;
    RaceSounds sounds_;
    bool pauseOpening_ = false;  // the pause panel's opening plays; the race pauses at its end
    bool leaving_ = false;       // a restart or the way home has been asked for
    engine::Subscription fell_, focus_;
};

}  // namespace race
