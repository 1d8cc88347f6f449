#pragma once
// The classic race on "ClassicRaceMode". It sits on the start/finish line's trigger volume and
// runs the race's flow on the pieces every mode shares: the four-second countdown
// (RaceCountdown), the race clock (RaceClock), the finish line (FinishLine) and the result.
// The race ends when the player leaves the line with the target laps done or when the clock
// runs out; the player's place in a freshly refreshed race order decides it, and only first
// place wins (second and third still earn their prize on the loss panel).
//
// Every frame it refreshes the place, lap and speed read-outs. A decided race opens the win
// or the loss panel and is scored once (RaceScoring, in the classic row's order); the
// double-reward button asks for a rewarded video worth the prize, and a watched one shows the
// doubled prize. What differs between the modes is read from the classic row of the mode
// table.
//
// Pause, retry and leaving the race sit on shared pieces too. Once the race is in play, the
// pause button or the back key (Escape) opens the pause panel (PausePanel), and only when its
// 0.85 s opening ends is the race paused: gamePause, time scale 0, the race's sounds held
// (RaceSounds). Resuming (the resume button or the back key) sets the race going again at once
// while the panel closes. Losing the player's focus pauses a race in play at once, and only
// the player resumes it. The back key does nothing before the countdown has ended, nor once
// the race is over. A fall of the player's bicycle opens the retry panel (RetryCountdown): five
// seconds to take the retry, or the race is lost with no prize. Restart and home leave through
// the loading screen (RaceExit).
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "race/RaceSounds.h"

#include <glm/glm.hpp>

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
namespace racemodel {
class Car;
struct RaceMode;
}  // namespace racemodel

namespace race {

class RaceManager : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> timeImage;       // the countdown image; its sprite changes each second
    engine::Ref<engine::ui::Image> timeImage_base;  // countdown container, with the one-second gauge "base"
    engine::Ref<engine::GameObject> pausePanel, winPanel, loosePanel, replayPanel;
    engine::Ref<engine::ui::Button> pauseBTN;
    engine::Ref<engine::ui::Text> lastLapPosTextWin, lastLapDistanceTextWin, lastLapPosTextLoose,
        lastLapDistanceLooseText;
    engine::Ref<engine::ui::Text> timerCountText;
    int target_lap = 1;
    engine::Ref<racemodel::Car> firstCycle, scndCycle, thirdCycle;
    engine::Ref<engine::ui::Text> CurrentLap, playerPositionText;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<bike::controlHub> outsideControls;
    std::string winnerString;
    engine::Ref<engine::ui::Text> winnerTextLapComplete, runnerTextLapComplete, looserTextLapComplete;
    engine::Ref<engine::ui::Text> winnerTextLapFailed, runnerTextLapFailed, looserTextLapFailed;
    engine::Ref<engine::ui::Text> bikeSpeedText, Player_lose_pos;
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

    static engine::Ref<RaceManager> raceManager;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerExit(engine::Collider& other) override;

    /// Starts the countdown (the intro camera calls it when its fly-over ends).
    void CallWaitCorutine();
    void StartCounDown();
    /// Decides the place, the headline and the prize, and opens the result; once a race.
    void ShowResult();
    /// Win jingle, the win panel, the scoring, then one more win towards the level; nothing
    /// once the race has been scored.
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
    /// After the player's fall: the retry panel with its five-second count.
    void OpenReaplayPanel();
    /// The retry button: the bicycle goes back on the course and the count stops.
    void RestartBike();
    /// One count of the retry panel, once a second while it is open; at zero the race is lost.
    void timer();
    /// The restart buttons: the track again, with the same race parameters.
    void Restart();
    /// The home buttons: back to the main menu.
    void GotoHome();

private:
    static const racemodel::RaceMode& mode();
    engine::Routine Wait();
    void setClockRunning(bool running);
    void writeClock();
    void decideOnFreshOrder();
    void playJingle(const engine::AudioClip& clip);
    void openPanel(const engine::Ref<engine::GameObject>& panel);
    void writePlayerPlace();
    void writeResultTexts(float average);
    float playerSpeed() const;
    void backKey();
    void pauseNow();
    void onFocusChanged(bool focused);
    void playerFell();
    bool pauseShowing() const;

    RaceSounds sounds_;
    bool pauseOpening_ = false;  // the pause panel's opening plays; the race pauses at its end
    bool leaving_ = false;       // a restart or the way home has been asked for
    engine::Subscription fell_, focus_;
};

}  // namespace race
