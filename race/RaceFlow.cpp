/*
 * Carries a race from scene start to result, steered by a few shared flags. The countdown ends by
 * setting canStartCountDown, which lets the clock run and the race be paused. The clock running
 * out and the player crossing the line then meet in decideOnFreshOrder, which refreshes the order
 * and calls the mode's decide. scoreShown shuts that path once the race is scored, and leaving_
 * shuts it once a restart or the way home is asked for.
 */
#include "race/RaceFlow.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "bike/Power_Player.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "frontend/CycleList.h"
#include "frontend/startScript.h"
#include "race/FinishLine.h"
#include "race/PausePanel.h"
#include "race/PlaceDecision.h"
#include "race/RaceClock.h"
#include "race/RaceCountdown.h"
#include "race/RaceExit.h"
#include "race/RaceReadouts.h"
#include "race/RaceScoring.h"
#include "race/RaceStatus.h"
#include "race/ResultTexts.h"
#include "race/RetryCountdown.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"
#include "racemodel/TutorialGate.h"

namespace race {

engine::Ref<RaceFlow> RaceFlow::current;

namespace {
// The static reference can outlast a scene, so a process reset clears it as well as onDestroy.
const bool registered = engine::registerProcessReset([] { RaceFlow::current.reset(); });

void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

// The graphic a panel fades in last when it pops in: its "Shine", else its header strip.
engine::ui::Graphic* popInFadeTarget(engine::GameObject& panel) {
    // A child that is missing or has no Graphic falls through to the next name. With neither found
    // the result is null, and openPanel shows the panel without its pop-in.
    for (const char* name : {"Shine", "Header"})
        if (engine::Transform* t = panel.transform().find(name))
            if (auto* g = t->gameObject().getComponent<engine::ui::Graphic>()) return g;
    return nullptr;
}
}  // namespace

RaceFlow::RaceFlow(shell::GameModes mode) : mode_(mode) {}

const racemodel::RaceMode& RaceFlow::mode() const { return racemodel::raceMode(mode_); }

const std::vector<engine::Ref<racemodel::Car>>& RaceFlow::raceOrder() {
    static const std::vector<engine::Ref<racemodel::Car>> none;
    const auto* order = racemodel::RaceController::raceController.get();
    // Callers get a reference to the controller's own list, not a copy; the static empty list
    // stands in when there is no controller.
    return order ? order->newwCarlist : none;
}

void RaceFlow::awake() {
    current = this;
    if (timeImage_base) timeImage_base->gameObject().setActive(false);
    // Both handlers capture a bare this, so the subscriptions live in members and are dropped in
    // onDestroy before the object is gone.
    fell_ = racemodel::RaceEvents::playerFell.subscribe([this] { playerFell(); });
    focus_ = engine::Engine::current().focusChanged().subscribe([this](bool focused) { onFocusChanged(focused); });
}

void RaceFlow::onDestroy() {
    // Cleared only while it still points here: if the next track's controller has already woken
    // and taken the slot, its entry stays.
    if (current.get() == this) current.reset();
    fell_.reset();
    focus_.reset();
}

void RaceFlow::start() {
    if (Reward_Btn) Reward_Btn->setActive(ads::AdCoVideoAdCalling::is_reward_btn);
    ads::AdEngine::HideAds();
    GetSelectedCycle();
    ChangeEnemyCycle();
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario")) {
        ctrlHub = scenario;
        outsideControls = scenario->getComponent<bike::controlHub>();
        gamePlayBGSound = scenario->getComponent<engine::AudioSource>();
    }
    // These replace the member defaults of 1 lap and 600 s. The clock is written once here so that
    // the read-out shows the full time before it starts to run.
    target_lap = frontend::startScript::targetlap;
    startTimer = frontend::startScript::targettime;
    writeClock();
}

void RaceFlow::GetSelectedCycle() {
    engine::GameObject* player = engine::GameObject::findWithTag("Player");
    if (!player) return;
    // The player is found here, so a track without a player still starts.
    mainPlayer = player;
    playerCar = player->getComponent<racemodel::Car>();
    pointerCycle = engine::Engine::current().prefs().getInt("selectedcycle");
    const engine::GameObject* model = listOfCycles ? listOfCycles->model(pointerCycle) : nullptr;
    // With no model for the stored index the bicycle keeps the materials it came with.
    if (!model) return;
    // The position in this list is the part number handed to BicycleDressing, from 0 for the front
    // wheel to 3 for the pendulum, so the order must not change.
    MaterialList* fields[] = {&frontWheelMat, &backwheelMat, &bodyMat, &pendulumMat};
    for (int part = 0; part < 4; ++part) {
        *fields[part] = BicycleDressing::partMaterials(*model, part);
        BicycleDressing::setPartMaterials(*player, part, *fields[part]);
    }
}

void RaceFlow::ChangeEnemyCycle() {
    // A generator of its own: the looks must not shift the draws the race itself makes (the
    // items' deal). It follows the run's seed and the races dressed so far, so every race gets
    // a fresh deal and a seeded run replays the same looks.
    engine::Random random(BicycleDressing::dealSeed(engine::Engine::current().seed()));
    BicycleDressing::shuffle(enemyCyclesMat, random);
    std::size_t i = 0;
    for (engine::GameObject* enemy : engine::GameObject::findGameObjectsWithTag("Enemy")) {
        if (!enemy->activeInHierarchy()) continue;
        // i counts active enemies only, so inactive ones use up no colour. With 3 colours and 4
        // active enemies the fourth keeps its own paint, yet still gets an outfit.
        if (i < enemyCyclesMat.size()) BicycleDressing::paint(*enemy, enemyCyclesMat[i]);
        ++i;
        if (enemyOutfits.empty()) continue;
        const int outfit = random.range(0, static_cast<int>(enemyOutfits.size()));
        BicycleDressing::dressRider(*enemy, enemyOutfits[static_cast<std::size_t>(outfit)]);
    }
}

void RaceFlow::update() {
    sampleFrame();
    if (!frozen()) {
        ShowPlayerPosition();
        backKey();
        // The clock stands still while the loading screen takes over, so a race being left cannot
        // run out of time.
        if (canStartCountDown && !leaving_) StartCounDown();
    }
    // Outside the frozen test, so a reward is still shown after the race is over. The flag is
    // lowered first, which makes one watched video count once.
    if (ads::AdCoVideoAdCalling::is_reward_double) {
        ads::AdCoVideoAdCalling::is_reward_double = false;
        Reward_double();
    }
}

// --- countdown and clock

void RaceFlow::CallWaitCorutine() { startRoutine(Wait(), "Wait"); }

engine::Routine RaceFlow::Wait() {
    // Wait is a plain function that returns a routine: the clock stops as soon as it is called,
    // before the countdown's first step.
    setClockRunning(false);
    return RaceCountdown::run({timeImage, timeImage_base, pauseBTN, time_image}, [this] {
        // The gate may keep this callback until a tutorial is dismissed, and the controller may be
        // gone by then; hence the Ref, tested before use.
        racemodel::TutorialGate::pass(mode(), racemodel::TutorialGate::Hold::beforeClock,
                                      [self = engine::Ref<RaceFlow>(this)] {
                                          if (self) self->setClockRunning(true);
                                      });
    });
}

void RaceFlow::setClockRunning(bool running) {
    // Listeners hear real changes only: the stop at the first countdown finds the flag already
    // false and raises nothing.
    if (canStartCountDown == running) return;
    canStartCountDown = running;
    racemodel::RaceEvents::clockRunning.raise(running);
}

// A mode whose read-outs freeze once the race is over stops its per-frame steps then.
bool RaceFlow::frozen() const { return mode().hud.freezesWhenOver && RaceStatus::over(); }

void RaceFlow::StartCounDown() {
    if (runClock()) decideOnFreshOrder();
}

bool RaceFlow::runClock() {
    RaceClock::runDown(startTimer, engine::Time::deltaTime());
    writeClock();
    // Without the scoreShown test, a clock standing at its end would ask for a decision again on
    // later frames.
    return RaceClock::ranOut(startTimer) && !scoreShown;
}

void RaceFlow::writeClock() { RaceClock::write(timerCountText, startTimer, mode().hud); }

// --- finish line and result

void RaceFlow::onTriggerExit(engine::Collider& other) {
    engine::GameObject& rider = other.gameObject();
    const FinishLine line(mode().finish);
    if (rider.compareTag("Enemy")) {
        // An opponent's finish only raises the event from here; the decision is left to the
        // player's branch or the clock.
        if (racemodel::Car* finisher = line.opponentLeft(*this, rider, target_lap, duration))
            racemodel::RaceEvents::riderFinished.raise(*finisher);
    } else if (rider.compareTag("Player")) {
        playerLeftLine();
    }
}

void RaceFlow::playerLeftLine() {
    if (!FinishLine(mode().finish).finished(playerCar.get(), target_lap)) return;
    // Raised before the decision, so listeners hear of the player's finish ahead of raceDecided.
    racemodel::RaceEvents::riderFinished.raise(*playerCar);
    decideOnFreshOrder();
}

// The order is refreshed five times a second; the moment that decides the race takes it as
// it stands on that step.
void RaceFlow::decideOnFreshOrder() {
    if (scoreShown || leaving_) return;
    if (auto* order = racemodel::RaceController::raceController.get()) order->ManualUpdate();
    // An open retry offer is withdrawn before the decision, or its count could run on over the
    // result.
    RetryCountdown::close(*this, replayPanel);
    decide();
}

PlaceDecision RaceFlow::decideByPlace(const std::function<void(const PlaceDecision&)>& beforePanel) {
    const auto& order = raceOrder();
    // A place nobody holds is noted as null: with two riders thirdCycle is empty.
    firstCycle = order.size() > 0 ? order[0] : nullptr;
    scndCycle = order.size() > 1 ? order[1] : nullptr;
    thirdCycle = order.size() > 2 ? order[2] : nullptr;
    const PlaceDecision result = PlaceDecision::decide(order, mode().finish.winningPlaces);
    // The prize is stored before a panel opens because ShowScore reads it from there. A player who
    // is second in the classic race has won false, but wonAmount holds the second prize when the
    // loss panel opens. beforePanel also comes first, so that a mode can prepare its headline.
    wonAmount = result.prize;
    if (beforePanel) beforePanel(result);
    if (result.won) ShowWinPanel();
    else ShowLoosePanel();
    racemodel::RaceEvents::raceDecided.raise(result.place, result.won);
    return result;
}

// --- result panels and scoring

void RaceFlow::ShowWinPanel() {
    // Panel and scoring are handed over as callbacks because the mode's scoring policy settles
    // which runs first.
    RaceScoring(mode().scoring)
        .winPanel(
            scoreShown,
            [this] {
                playJingle(winAudioClip);
                openPanel(winPanel);
            },
            [this] { ShowScore(); });
}

void RaceFlow::ShowLoosePanel() {
    RaceScoring(mode().scoring)
        .lossPanel(
            scoreShown,
            [this] {
                playJingle(looseAudioClip);
                // Written before the panel opens, so the panel appears with the place already on
                // it.
                writeLossPlace();
                openPanel(loosePanel);
            },
            [this] { ShowScore(); });
}

void RaceFlow::writeLossPlace() {
    const auto& order = raceOrder();
    // Places count from 1, so place 5 reads order[4]. A place of 0 or less leaves the text as it
    // is.
    if (const int place = PlaceDecision::firstPlayerPlace(order); place > 0)
        setText(Player_lose_pos,
                RaceReadouts::rankEntry(ResultTexts::riderName(order[static_cast<std::size_t>(place - 1)]), place));
}

void RaceFlow::ShowScore() {
    // A missing player or Power_Player counts as a bonus of 0.
    const auto* bonus = mainPlayer ? mainPlayer->getComponent<bike::Power_Player>() : nullptr;
    RaceScoring(mode().scoring)
        .score({.scoreShown = scoreShown,
                .wonAmount = wonAmount,
                .bonus = bonus ? bonus->Bonus_amount : 0,
                .bonusWin = Player_bonus_win,
                .bonusLoose = Player_bonus_loose,
                .beforePaying = [this] { beforePaying(); },
                .writeTexts = [this](float average) { writeResultTexts(average); }});
}

void RaceFlow::writeResultTexts(float average) {
    writeHeadlines(average);
    const auto& order = raceOrder();
    // Both panels' podiums are filled from the same order, whichever panel is shown, so this step
    // need not know the result.
    ResultTexts::writePodium({istPrizeTextWin, sndPrizeTextWin, thirdPrizeTextWin, winnerTextLapComplete,
                              runnerTextLapComplete, looserTextLapComplete},
                             order);
    ResultTexts::writePodium({istPrizeTextFailed, sndPrizeTextFailed, thirdPrizeTextFailed, winnerTextLapFailed,
                              runnerTextLapFailed, looserTextLapFailed},
                             order);
}

void RaceFlow::WV_Btn() {
    engine::GameObject* loading = engine::GameObject::find("AD_Loading");
    auto* video = loading ? loading->getComponent<ads::AdCoVideoAdCalling>() : nullptr;
    // The cast drops any fraction of the prize: 150.5 is asked for as 150.
    if (video) video->onVideoAddCalling(static_cast<int>(wonAmount));
}

void RaceFlow::Reward_double() {
    const int place = PlaceDecision::lastPlayerPlace(raceOrder());
    const engine::Ref<engine::ui::Text>* prizeTexts[] = {&istPrizeTextWin, &sndPrizeTextWin, &thirdPrizeTextWin};
    // Only the first three places have a prize text; leaving here also keeps the index below
    // within the array.
    if (place < 1 || place > 3) return;
    const int prize = static_cast<int>(wonAmount);
    // Only the text changes here. A prize of 500 shows as 1000, and the saturating sum keeps a
    // huge prize from overflowing int.
    setText(*prizeTexts[place - 1], std::to_string(engine::mathf::addSaturated(prize, prize)));
}

// --- pause, retry and leaving the race

void RaceFlow::backKey() {
    const engine::Input& in = engine::Engine::current().input();
    if (!in.getKeyDown(engine::Key::Escape) && !in.getButtonDown("Pause")) return;
    // Before the countdown has ended the race is held, not paused: the key leaves it be.
    if (!canStartCountDown || leaving_) return;
    // A race that is over is neither paused nor playing, so the key then does nothing.
    if (RaceStatus::paused()) CallGamePlayResume();
    else if (RaceStatus::playing()) CallPause();
}

void RaceFlow::CallPause() {
    // pauseOpening_ keeps a second press from starting the opening again while the race is still
    // in play.
    if (!canStartCountDown || leaving_ || pauseOpening_ || !RaceStatus::playing() || !pausePanel) return;
    ads::AdEngine::UnHideAds();
    pauseOpening_ = true;
    // The race runs on during the opening, so the controller may be gone when it ends; the Ref is
    // tested for that.
    PausePanel::open(*pausePanel, initialsePos, [self = engine::Ref<RaceFlow>(this)] {
        if (self) self->pauseNow();
    });
}

void RaceFlow::pauseNow() {
    // Lowered before the test below, so the early return does not leave the flag up and block
    // later pauses.
    pauseOpening_ = false;
    // The race may have been decided under the opening: then there is nothing to pause.
    if (!RaceStatus::playing()) {
        PausePanel::ResetUIForClose(*pausePanel, initialsePos, PausePanel::kClosedScale, PausePanel::kClosedAlpha);
        return;
    }
    RaceStatus::pause();
    sounds_.StopAllSound();
    // The mode's own step comes last, when the status and the sounds are already held.
    paused();
}

// The pause panel is open, or opening over a race still in play.
bool RaceFlow::pauseShowing() const {
    if (!pausePanel || !pausePanel->activeSelf() || leaving_) return false;
    // During the opening the status is still playing; afterwards it is paused. canStartCountDown
    // keeps a race held before its clock starts from passing as one the player paused.
    return pauseOpening_ ? RaceStatus::playing() : (RaceStatus::paused() && canStartCountDown);
}

void RaceFlow::CallGamePlayResume() {
    if (!pauseShowing()) return;
    ads::AdEngine::HideAds();
    // Resuming is allowed during the opening too, so the flag is lowered here as well as in
    // pauseNow.
    pauseOpening_ = false;
    PausePanel::ResetUIForClose(*pausePanel, initialsePos, PausePanel::kClosedScale, PausePanel::kClosedAlpha);
    RaceStatus::resume();
    sounds_.PlayAllSound();
    resumed();
}

// The player is away: a race in play pauses at once, and stays paused when they are back.
void RaceFlow::onFocusChanged(bool focused) {
    if (focused || leaving_ || !canStartCountDown || !RaceStatus::playing() || !pausePanel) return;
    // If the opening is under way, CallPause has already brought the banner back.
    if (!pauseOpening_) ads::AdEngine::UnHideAds();
    // The panel is put straight into its open state, since pauseNow follows at once instead of
    // waiting for the opening to end.
    PausePanel::showOpened(*pausePanel, initialsePos);
    pauseNow();
}

void RaceFlow::playerFell() {
    // A second fall during the count must not start it afresh, and the next test refuses a panel
    // that is still up for the same reason.
    if (leaving_ || !RaceStatus::playing() || RetryCountdown::counting(*this)) return;
    if (replayPanel && replayPanel->activeSelf()) return;
    OpenReaplayPanel();
}

void RaceFlow::OpenReaplayPanel() {
    RetryCountdown::open(*this, replayPanel, timerCount, timerCountMax, [this] { timer(); });
    openPanel(replayPanel);
}

void RaceFlow::timer() {
    if (scoreShown) {  // decided meanwhile: the offer is over
        RetryCountdown::close(*this, replayPanel);
        return;
    }
    // True means seconds are left. Otherwise the panel is closed first, so that no further count
    // comes after the loss.
    if (RetryCountdown::tick(timerCount, timerTxt)) return;
    RetryCountdown::close(*this, replayPanel);
    retryTimedOut();
}

void RaceFlow::RestartBike() {
    if (outsideControls) outsideControls->restartBike = true;
    // The count is stopped before the bicycle is put back, so an offer already taken cannot run
    // out and lose the race.
    RetryCountdown::close(*this, replayPanel);
    if (auto* cycle = mainPlayer ? mainPlayer->getComponent<bike::bicycle_code>() : nullptr) cycle->RestartCycle();
}

void RaceFlow::Restart() {
    // Raised first and not lowered again in this controller: from here on the clock, the back key,
    // falls and decisions are ignored while the next scene loads. GotoHome relies on the same
    // rule.
    leaving_ = true;
    RetryCountdown::close(*this, replayPanel);
    RaceExit::restart(mode().exits.restart);
}

void RaceFlow::GotoHome() {
    leaving_ = true;
    RetryCountdown::close(*this, replayPanel);
    RaceExit::home(mode().exits.home);
}

// --- HUD

void RaceFlow::ShowPlayerPosition() {
    RaceReadouts::refresh(mode().hud, {playerPositionText, CurrentLap, speedText()}, playerCar.get(), target_lap,
                          playerSpeed(), canStartCountDown);
}

// The bicycle's own speed value arrives with the player's bicycle physics; until then the
// rider record's sample (whole km/h from the rigid body) stands in for it.
float RaceFlow::playerSpeed() const { return playerCar ? playerCar->currentSpeed : 0.f; }

// The jingles are race sounds: with the stored "sound" off they are not heard either.
void RaceFlow::playJingle(const engine::AudioClip& clip) {
    // Any stored value but 0 means the sound is off.
    if (!gamePlayBGSound || engine::prefs().getInt("sound") != 0) return;
    // The jingle takes over the scenario's own audio source, so the clip that was set there does
    // not come back by itself.
    gamePlayBGSound->setClip(clip);
    gamePlayBGSound->play();
}

void RaceFlow::openPanel(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return;
    panel->setActive(true);
    auto* rt = panel->getComponent<engine::ui::RectTransform>();
    engine::ui::Graphic* fade = popInFadeTarget(*panel);
    // The panel is already active by now, so one that lacks either part still shows, just without
    // the movement.
    if (!rt || !fade) return;
    // The panel rests centred on its anchors; it rises into place from a little below.
    engine::Engine::current().tweens().kill(*rt, true);
    rt->setAnchoredPosition({0.f, -90.f});
    engine::ui::popIn(*rt, *fade, {0.f, 0.f});
}

}  // namespace race
