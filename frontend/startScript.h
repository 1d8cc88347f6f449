#pragma once
// The main menu's controller on "Orvel_MainMenu". It owns the menu's panels and the way
// between them (home -> mode list -> description, or through the garage on a career), the
// currency and level counters with the level-up on arrival, the name entry, the music and
// effects switches, the settings, privacy and exit prompts, the reward video, the leaderboard
// and achievements, and the race set-up: picking a mode draws the race parameters into the
// process-wide fields below, and the start button checks the bicycle's service, wears it
// down one step and loads the mode's track behind the loading screen.
//
// Handlers that take the pressed button punch it first and do their work when the punch
// completes; a second press during the punch is ignored. A null button acts at once (the
// tutorial calls them so).
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "shell/GameTypes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace frontend {

class startScript : public engine::Behaviour {
public:
    // Race parameters drawn by a mode pick; they outlive the menu (the race reads them).
    static int targetlap;                                        // 1..3
    static float targettime;                                     // seconds, 150 a lap
    static float targetSpeed;                                    // miles per hour (checkpoint mode)
    static float istPrizeValue, sndPrizeValue, thirdPrizeValue;  // cash

    /// The menu now showing, for the garage, the service screen, the tutorial and the video.
    static engine::Ref<startScript> startsCriptInstance;
    /// Set by whoever changed "TotalCash" or "TotalStar": the menu counts its balances again.
    static bool isOnceUpdateValue;

    /// The target average speeds a checkpoint race draws from (mph).
    static constexpr std::array<float, 11> targetavgspeedsRandom{25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    /// The target of the tutorial's checkpoint race (mph).
    static constexpr float kTutorialTargetSpeed = 25;
    static constexpr float kSecondsPerLap = 150;
    /// A bicycle at this service value or below is not raced: the service screen opens.
    static constexpr int kServiceRefusedAt = 4;
    static constexpr int kFullService = 10;
    static constexpr int kVideoReward = 500;
    static constexpr float kCountDelay = 0.06f, kCountSeconds = 0.54f;

    /// Draws the race parameters of `mode` with `laps` laps (1..3): 150 s a lap, and the
    /// prizes by the mode's rule. A mode with fixed prizes leaves `targetSpeed` as it was.
    static void setRaceParameters(shell::GameModes mode, int laps);
    /// The same with 1..3 laps drawn at random, as a mode button does.
    static void drawRaceParameters(shell::GameModes mode);
    /// "ServiceValueCycle_" of the ridden bicycle (1-based; an odd "selectedcycle" reads as the first).
    static std::string serviceKey();

    // Panels.
    engine::Ref<engine::GameObject> homePanel, scrollMenu, storePanel, descriptionPanel, Servicepanel, settingsPage,
        playerSetNamePanel, Exit_prompt, Privacy_prompt, Reward_Btn, controlsPage;
    // Counters, home and garage.
    engine::Ref<engine::ui::Text> totalCashHome, totalStarHome, totalXPHome, level_upHome;
    engine::Ref<engine::ui::Text> totalCashStore, totalStarStore, totalXPStore, level_upStore;
    engine::Ref<engine::ui::Image> level_barHome, level_barStore, CurrentServiceimageBar;
    engine::Ref<engine::ui::Text> Service_cost_text;  // the ridden bicycle's service price
    engine::Ref<engine::ui::Text> Player_name;
    engine::Ref<engine::AudioSource> menuAS;
    engine::Ref<engine::GameObject> audioOn, audioOff, sfXOn, sfXOff;
    engine::AudioClip fillSoundClip;
    std::uint32_t onlyUIMask = 1u << 5, everything = 0xffffffffu;
    engine::Ref<engine::Camera> mainCamera;
    // The description panel.
    engine::Ref<engine::ui::Text> targetText, frstPosPrizeDescription, secondPosPrizeDescription,
        thirdPosPrizeDescription, modeTitle;

    engine::Ease move_Ease = engine::Ease::Linear;
    engine::Ref<engine::AudioSource> sfxAudioSrc;
    engine::Ref<engine::ui::Text> serNameInputText;
    std::string ChosenPlayerName;
    glm::vec2 initialsePos{0.f}, promtOverPromtPos{0.f};
    bool valueDecreased = false;
    int serviceValueCycle = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Navigation; the buttons carry these names, and automation presses them by these.
    void QuickRaceClicked(engine::GameObject* button);
    void CareerClicked(engine::GameObject* button);
    void GameModeBack(engine::GameObject* button);
    void StorePanelBack(engine::GameObject* button);
    void RaceClicked(engine::GameObject* button);
    void DescriptionPanelBack(engine::GameObject* button);
    void OpenServiceFromStore(engine::GameObject* button);
    void CloseServicePanel();
    void ScrollMenuClose();
    // The mode buttons and the start.
    void OpenDescriptionCheckPoint(engine::GameObject* button);
    void OpenDescriptionClassic(engine::GameObject* button);
    void OpenDescriptionElimination(engine::GameObject* button);
    void OpenDescriptionTimeTrail(engine::GameObject* button);
    void StartGame(engine::GameObject* button);
    // Settings, prompts, name.
    void OpenSettings();
    void CloseSettingsPage();
    void ToggleAuido();
    void ToggleSFX();
    void OpenChangeNamePanel();
    void SelectPlayerName();
    void OpenPrivacy();
    void ClosePrivacy();
    /// The desktop's rebinding page, over the settings.
    void OpenControlsPage();
    void CloseControlsPage();
    void Exit_no_btn();
    void Exit_Yes_btn();
    void Watch_video_btn();
    /// Posts "HighScore" to the leaderboard when the player is signed in.
    void Save_HighScore();
    void Leaderboard_btn();
    void Achivement_btn();
    /// Buys a service of the ridden bicycle for cash and starts it (the service screen's button).
    void IncreaseServiceValue();

    // Panel motions.
    void MoveWithScaleAnimation(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha);
    void PromptOverPromt(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha);
    void ResetUIForClose(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha);

    /// Turns five counted wins into a level and shows the level bars.
    void LevelUp();
    /// Applies the stored music and effects settings to the sources and indicators.
    void applyMusicState();
    void applyEffectsState();

private:
    void afterFeedback(engine::GameObject* button, std::function<void()> action);
    void showOnly(const engine::Ref<engine::GameObject>& from, const engine::Ref<engine::GameObject>& to);
    void pickMode(engine::GameObject* button, shell::GameModes mode);
    void describeRace(shell::GameModes mode);
    void startRace();
    void openNameEntry();
    void closeNameEntry();
    void backKey();
    void refreshCounters();
    void countTowards(engine::Ref<engine::ui::Text>& shown, engine::Ref<engine::ui::Text>& twin, const char* key);
    void showStored();
    void playCountSound();
    const std::string& shownServiceKey();
    static bool isActive(const engine::Ref<engine::GameObject>& panel);

    engine::Subscription loaded_;
    engine::Subscription cashPaid_;  // a watched video paid: count up to the new balance
    std::string serviceKey_;         // the service bar's key, for serviceKeyCycle_
    int serviceKeyCycle_ = -1;
    bool countWaiting_ = false;                // a count to start once the loading screen goes
    engine::Ref<engine::GameObject> pressed_;  // the button whose punch runs or ran last
};

}  // namespace frontend
