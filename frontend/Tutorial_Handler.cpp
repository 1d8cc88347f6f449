/*
 * Walks the player through the tutorial, one step object at a time, in both the menu and the race.
 * The first pass goes welcome_tuto, tuto_1 to tuto_4 and into a race; the second goes tuto_5,
 * tuto_2, tuto_6, tuto_7 and tuto_8, which finishes it. tuto_count tells the passes apart and
 * is_tutorial says whether the tutorial is still pending. A step's handler hides it, performs the
 * real menu action and then shows the next step, at once, after a delay or when the button's punch
 * is over. In the race, steps hold back the countdown and the clock by keeping the callbacks that
 * release them.
 */
#include "frontend/Tutorial_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/PanelMotion.h"
#include "frontend/Service_Animation.h"
#include "frontend/Service_Cost.h"
#include "frontend/startScript.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/TutorialGate.h"
#include "shell/PlayerPrefsScript.h"

#include <array>

namespace frontend {

engine::Ref<Tutorial_Handler> Tutorial_Handler::instance;

namespace {
using engine::GameObject;
using engine::Ref;
using shell::PlayerPrefsScript;

const bool registered = engine::registerProcessReset([] { Tutorial_Handler::instance.reset(); });

// Each name is used both to schedule a delayed step and to cancel it, so the two uses have to
// match.
constexpr const char* kServiceStep = "tuto_7";
constexpr const char* kBoostStep = "gamepay_tuto_3_btn";
constexpr const char* kAfterBoostStep = "gameplay_tuto_4_";

bool showing(const Ref<GameObject>& step) { return step && step->activeSelf(); }

void setShown(const Ref<GameObject>& step, bool on) {
    if (step) step->setActive(on);
}

// Does nothing when the step, the child at `path` or its text is absent.
void writeChild(const Ref<GameObject>& step, const char* path, int value) {
    if (!step) return;
    if (engine::Transform* t = step->transform().find(path))
        if (auto* text = t->gameObject().getComponent<engine::ui::Text>()) text->setText(std::to_string(value));
}

}  // namespace

startScript* Tutorial_Handler::menu() { return startScript::startsCriptInstance.get(); }

// Keeps the static copies, which the handlers read, in step with the stored preferences.
void Tutorial_Handler::store(int count, bool pending) {
    PlayerPrefsScript::tuto_count = count;
    PlayerPrefsScript::is_tutorial = pending;
    engine::prefs().setInt("tuto_count", count);
    engine::prefs().setInt("is_tutorial", pending ? 1 : 0);
}

// --- life

void Tutorial_Handler::start() {
    instance = this;
    // Everything is hidden first, so a step left active in the scene does not show out of turn.
    hideMenuSteps();
    hideRaceSteps();
    // The references that are set tell which scene this is: welcome_tuto means the menu,
    // gameplay_tuto_1 the race.
    if (welcome_tuto) showMenuStepOnArrival();
    if (gameplay_tuto_1) listenInRace();
    refreshSkip();
}

void Tutorial_Handler::onDestroy() {
    // A newer handler may already have taken over the instance and the gate; an older one must not
    // clear them on its way out.
    if (instance.get() != this) return;
    instance.reset();
    if (gameplay_tuto_1) racemodel::TutorialGate::step = nullptr;
}

void Tutorial_Handler::showMenuStepOnArrival() {
    if (!PlayerPrefsScript::is_tutorial) return;
    const startScript* m = menu();
    if (m && m->playerSetNamePanel && m->playerSetNamePanel->activeSelf()) return;  // the name comes first
    // Count 0 starts the first pass, and 1 means the first race was started and the second pass is
    // due. Other counts show nothing.
    if (PlayerPrefsScript::tuto_count == 0) setShown(welcome_tuto, true);
    else if (PlayerPrefsScript::tuto_count == 1) setShown(tuto_5, true);
}

void Tutorial_Handler::listenInRace() {
    using Hold = racemodel::TutorialGate::Hold;
    racemodel::TutorialGate::step = [self = Ref<Tutorial_Handler>(this)](Hold hold, std::function<void()> proceed) {
        // With the handler gone nobody could press the step's button, so the race is let through
        // at once.
        if (!self) proceed();
        else if (hold == Hold::beforeCountdown) self->Game_Play_tuto_start(std::move(proceed));
        else self->gameplay_tuto_2_start(std::move(proceed));
    };
    nitro_ = racemodel::RaceEvents::nitro.subscribe([this](bool on) {
        // Nitro moves the tutorial on only while the boost step is up; using it earlier changes
        // nothing.
        if (on && PlayerPrefsScript::is_tutorial && showing(gameplay_tuto_3)) gameplay_tuto();
    });
    // A race that ends with a step still up takes the step away with it.
    decided_ = racemodel::RaceEvents::raceDecided.subscribe([this](int, bool) { hideRaceSteps(); });
}

// --- menu steps

void Tutorial_Handler::welcome_btn() {
    setShown(welcome_tuto, false);
    setShown(tuto_1, true);
}

void Tutorial_Handler::tuto_1_btn(GameObject* button) {
    setShown(tuto_1, false);
    if (auto* m = menu()) m->QuickRaceClicked(button);
    showAfterPress(button, tuto_2);
}

void Tutorial_Handler::tuto_2_btn(GameObject* button) {
    setShown(tuto_2, false);
    if (auto* m = menu()) m->OpenDescriptionCheckPoint(button);
    // Both passes share tuto_2. The first, with count 0, goes on to tuto_3 and the race; the
    // second goes to tuto_6 and the service.
    showAfterPress(button, PlayerPrefsScript::tuto_count != 0 ? tuto_6 : tuto_3);
}

void Tutorial_Handler::tuto_3_btn() {
    setShown(tuto_3, false);
    setShown(tuto_4, true);
}

void Tutorial_Handler::tuto_4_btn(GameObject* button) {
    setShown(tuto_4, false);
    // Stored before the race is launched, so the next arrival in the menu finds count 1 and shows
    // tuto_5.
    store(1, PlayerPrefsScript::is_tutorial);
    if (auto* m = menu()) m->StartGame(button);
}

void Tutorial_Handler::tuto_5_btn(GameObject* button) {
    setShown(tuto_5, false);
    if (auto* m = menu()) m->CareerClicked(button);
    showAfterPress(button, tuto_2);
}

void Tutorial_Handler::tuto_6_btn(GameObject* button) {
    setShown(tuto_6, false);
    if (auto* m = menu()) m->OpenServiceFromStore(button);
    // Delayed by name, so that hideMenuSteps can still call it off.
    invoke(kServiceStep, kServiceStepDelay, [this] { showServiceStep(); });
}

void Tutorial_Handler::showServiceStep() {
    const auto* profile = PlayerPrefsScript::myPlayerPrefsScript.get();
    const auto selected = static_cast<std::size_t>(Service_Cost::selectedCycle());
    // Without a profile or an entry for the selected bicycle, the step appears with the text it
    // already has.
    if (profile && selected < profile->service_cost.size())
        writeChild(tuto_7, "Btn/Text", profile->service_cost[selected]);
    setShown(tuto_7, true);
}

// The tutorial buys the service whatever the bicycle's condition: the screen offers none to a
// bicycle in good shape, so the step's own button stands in for the screen's.
void Tutorial_Handler::tuto_7_btn(GameObject*) {
    setShown(tuto_7, false);
    if (auto* m = menu()) m->IncreaseServiceValue();
    showInstantServiceStep();
}

void Tutorial_Handler::showInstantServiceStep() {
    const startScript* m = menu();
    // Copies the star price from the service screen itself, so the step shows the amount that
    // Instant_service will charge.
    if (auto* screen = m && m->Servicepanel ? m->Servicepanel->getComponent<Service_Animation>() : nullptr)
        writeChild(tuto_8, "Btn/price_text", screen->instant_service_cost);
    setShown(tuto_8, true);
}

void Tutorial_Handler::tuto_8_btn(GameObject* button) {
    setShown(tuto_8, false);
    const startScript* m = menu();
    if (auto* screen = m && m->Servicepanel ? m->Servicepanel->getComponent<Service_Animation>() : nullptr)
        // A screen closed by a purchase that could not be paid leaves its button out of sight: no punch then.
        screen->Instant_service(button && button->activeInHierarchy() ? button : nullptr);
    // The tutorial ends here whether or not the stars covered the instant service.
    finish();
}

void Tutorial_Handler::showAfterPress(GameObject* button, const Ref<GameObject>& step) {
    // The next step waits for the press's punch, so it appears over the screen the press opens
    // and its own press cannot fall into the menu's one-press-at-a-time guard.
    if (!button || !PanelMotion::punching(*button)) {
        setShown(step, true);
        return;
    }
    nextStep_ = step;
    punching_ = button;
}

void Tutorial_Handler::update() {
    // A button destroyed in the meantime counts as done punching, so the waiting step still
    // appears.
    if (!nextStep_ || (punching_ && PanelMotion::punching(*punching_))) return;
    setShown(nextStep_, true);
    nextStep_.reset();
    punching_.reset();
}

void Tutorial_Handler::showWelcome() {
    if (!PlayerPrefsScript::is_tutorial) return;
    // A restart from the middle would otherwise leave the old step up beside the welcome.
    hideMenuSteps();
    setShown(welcome_tuto, true);
}

void Tutorial_Handler::SkipTutorial() {
    hideMenuSteps();
    hideRaceSteps();
    finish();
}

void Tutorial_Handler::finish() {
    // Any way of finishing, by the last step or by skipping, stores the same count and clears the
    // pending flag, which keeps later arrivals from showing a step.
    store(kFinished, false);
    refreshSkip();
}

void Tutorial_Handler::refreshSkip() {
    const bool pending = PlayerPrefsScript::is_tutorial;
    if (skipButton) skipButton->setInteractable(pending);
    if (skipText) skipText->setText(pending ? "SKIP" : "DONE");
}

void Tutorial_Handler::hideMenuSteps() {
    // Hiding the visible steps is not enough: one waiting for a punch or a delay would still pop
    // up afterwards.
    nextStep_.reset();
    cancelInvoke(kServiceStep);
    for (const auto* step : {&welcome_tuto, &tuto_1, &tuto_2, &tuto_3, &tuto_4, &tuto_5, &tuto_6, &tuto_7, &tuto_8})
        setShown(*step, false);
}

// --- race steps

void Tutorial_Handler::Game_Play_tuto_start(std::function<void()> countdown) {
    // The race's countdown is held here until the step's button is pressed.
    countdown_ = std::move(countdown);
    setShown(gameplay_tuto_1, true);
}

void Tutorial_Handler::gamepay_tuto_1_btn() {
    setShown(gameplay_tuto_1, false);
    // An empty function tests false, so a press with nothing held back only closes the step.
    if (auto go = std::move(countdown_)) go();
}

void Tutorial_Handler::gameplay_tuto_2_start(std::function<void()> clock) {
    clock_ = std::move(clock);
    setShown(gameplay_tuto_2, true);
}

void Tutorial_Handler::gamepay_tuto_2_btn() {
    setShown(gameplay_tuto_2, false);
    // The clock is released first; the boost step follows after kRaceStepDelay, with the race
    // already going.
    if (auto release = std::move(clock_)) release();
    invoke(kBoostStep, kRaceStepDelay, [this] { setShown(gameplay_tuto_3, true); });
}

void Tutorial_Handler::gameplay_tuto() {
    setShown(gameplay_tuto_3, false);
    // Reached from the nitro event, so the last race step comes only after the player has boosted.
    invoke(kAfterBoostStep, kRaceStepDelay, [this] { setShown(gameplay_tuto_4, true); });
}

void Tutorial_Handler::gamepay_tuto_4_btn() { setShown(gameplay_tuto_4, false); }

void Tutorial_Handler::hideRaceSteps() {
    // Boost and after-boost steps may still be scheduled, and would otherwise appear after the
    // race is decided.
    cancelInvoke(kBoostStep);
    cancelInvoke(kAfterBoostStep);
    for (const auto* step : {&gameplay_tuto_1, &gameplay_tuto_2, &gameplay_tuto_3, &gameplay_tuto_4})
        setShown(*step, false);
}

std::string Tutorial_Handler::stepShowing() const {
    const std::array<std::pair<const Ref<GameObject>*, const char*>, 13> steps{{
        {&welcome_tuto, "welcome_tuto"},
        {&tuto_1, "tuto_1"},
        {&tuto_2, "tuto_2"},
        {&tuto_3, "tuto_3"},
        {&tuto_4, "tuto_4"},
        {&tuto_5, "tuto_5"},
        {&tuto_6, "tuto_6"},
        {&tuto_7, "tuto_7"},
        {&tuto_8, "tuto_8"},
        {&gameplay_tuto_1, "gameplay_tuto_1"},
        {&gameplay_tuto_2, "gameplay_tuto_2"},
        {&gameplay_tuto_3, "gameplay_tuto_3"},
        {&gameplay_tuto_4, "gameplay_tuto_4"},
    }};
    // Returns the first active step in table order, so with two up at once the earlier entry wins;
    // an empty string means none.
    for (const auto& [step, name] : steps)
        if (showing(*step)) return name;
    return {};
}

}  // namespace frontend
