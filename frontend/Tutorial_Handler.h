#pragma once
// The first-run tutorial. A new player is led through fixed steps, each an overlay with one
// button that hides the step, does the real menu action for the player (through the menu's
// own handlers, so the pressed control punches as it would) and shows the next step:
//
//   menu, before the first race:  welcome -> quick race -> checkpoint -> its target -> START
//   checkpoint track:             how to ride (then the countdown) -> go (then the clock)
//                                 -> 3 s -> NITRO (a press of the boost) -> 3 s -> what it was
//   menu, after that race:        career -> checkpoint (the garage) -> SERVICE -> buy it
//                                 -> finish it for stars: the tutorial is over
//
// Progress lives in the profile store's `tuto_count` (0 before the first race, 1 once it is
// started, 2 when done) and `is_tutorial`, written to "tuto_count" and "is_tutorial" as they
// change, so a player who leaves in the middle comes back to the welcome step (0) or to the
// career step (1). While the tutorial is pending the checkpoint race's target is 25 mph, the
// race steps show in every checkpoint race, and no banner is shown. The tutorial checks no
// balance: a service or instant service that cannot be paid closes the service screen as it
// would, and the tutorial still moves on and still ends.
//
// One handler sits in the menu (the menu steps) and one on the checkpoint track (the race
// steps); `instance` is the current one. Skipping (from the settings) ends it at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace frontend {

class startScript;

class Tutorial_Handler : public engine::Behaviour {
public:
    static engine::Ref<Tutorial_Handler> instance;

    static constexpr float kServiceStepDelay = 0.6f;  // s from opening the service screen to its step
    static constexpr float kRaceStepDelay = 3.f;      // s of race between the race steps
    static constexpr int kFinished = 2;

    // Menu steps (the service steps carry their prices in "Btn/Text" and "Btn/price_text").
    engine::Ref<engine::GameObject> welcome_tuto, tuto_1, tuto_2, tuto_3, tuto_4, tuto_5, tuto_6, tuto_7, tuto_8;
    // Race steps.
    engine::Ref<engine::GameObject> gameplay_tuto_1, gameplay_tuto_2, gameplay_tuto_3, gameplay_tuto_4;
    // The settings page's skip: its button and what it says.
    engine::Ref<engine::ui::Button> skipButton;
    engine::Ref<engine::ui::Text> skipText;

    void start() override;
    void update() override;
    void onDestroy() override;

    // The steps' buttons. Those given a button pass it to the menu action, which punches it.
    void welcome_btn();
    void tuto_1_btn(engine::GameObject* button);
    void tuto_2_btn(engine::GameObject* button);
    void tuto_3_btn();
    void tuto_4_btn(engine::GameObject* button);
    void tuto_5_btn(engine::GameObject* button);
    void tuto_6_btn(engine::GameObject* button);
    void tuto_7_btn(engine::GameObject* button);
    void tuto_8_btn(engine::GameObject* button);
    void gamepay_tuto_1_btn();
    void gamepay_tuto_2_btn();
    void gamepay_tuto_4_btn();

    /// The intro has ended: the first race step, in place of the countdown (`countdown` starts it).
    void Game_Play_tuto_start(std::function<void()> countdown);
    /// The countdown has ended: the second race step, in place of the clock (`clock` releases it).
    void gameplay_tuto_2_start(std::function<void()> clock);
    /// The boost was pressed while its step shows.
    void gameplay_tuto();
    /// A name was confirmed while the tutorial is pending: the welcome step again.
    void showWelcome();
    /// Ends the tutorial now, from the settings: nothing more is shown.
    void SkipTutorial();

    /// The name of the step showing, or empty when none is.
    std::string stepShowing() const;

private:
    void showMenuStepOnArrival();
    void showAfterPress(engine::GameObject* button, const engine::Ref<engine::GameObject>& step);
    void showServiceStep();
    void showInstantServiceStep();
    void hideRaceSteps();
    void hideMenuSteps();
    void finish();
    void refreshSkip();
    void listenInRace();
    static startScript* menu();
    static void store(int count, bool pending);

    std::function<void()> countdown_, clock_;
    engine::Ref<engine::GameObject> nextStep_, punching_;  // a step to show once that press has punched
    engine::Subscription nitro_, decided_;
};

}  // namespace frontend
