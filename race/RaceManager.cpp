#include "race/RaceManager.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "bike/Power_Player.h"
#include "bike/SoundManager.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "frontend/startScript.h"
#include "racemodel/Car.h"
#include "opponents/EnemyMover.h"
#include "racemodel/RaceController.h"
#include "race/Achivement_Handler.h"
#include "race/DistanceCalc.h"
#include "race/RaceReadouts.h"
#include "racemodel/RaceEvents.h"
#include "race/RaceResults.h"
#include "shell/tarnwell_engine.h"

namespace race {

engine::Ref<RaceManager> RaceManager::raceManager;

namespace {
const bool registered = engine::registerProcessReset([] { RaceManager::raceManager.reset(); });

void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

const std::vector<engine::Ref<racemodel::Car>>& raceOrder() {
    static const std::vector<engine::Ref<racemodel::Car>> none;
    const auto* order = racemodel::RaceController::raceController.get();
    return order ? order->newwCarlist : none;
}

// The graphic a panel fades in last when it pops in: its "Shine", else its header strip.
engine::ui::Graphic* popInFadeTarget(engine::GameObject& panel) {
    for (const char* name : {"Shine", "Header"})
        if (engine::Transform* t = panel.transform().find(name))
            if (auto* g = t->gameObject().getComponent<engine::ui::Graphic>()) return g;
    return nullptr;
}
} // namespace

void RaceManager::awake() {
    raceManager = this;
    if (timeImage_base) timeImage_base->gameObject().setActive(false);
}

void RaceManager::start() {
    if (Reward_Btn) Reward_Btn->setActive(ads::AdCoVideoAdCalling::is_reward_btn);
    ads::AdEngine::HideAds();
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        mainPlayer = player;
        playerCar = player->getComponent<racemodel::Car>();
    }
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario")) {
        ctrlHub = scenario;
        outsideControls = scenario->getComponent<bike::controlHub>();
        gamePlayBGSound = scenario->getComponent<engine::AudioSource>();
    }
    target_lap = frontend::startScript::targetlap;
    startTimer = frontend::startScript::targettime;
    writeClock();
}

void RaceManager::update() {
    ShowPlayerPosition();
    if (canStartCountDown) StartCounDown();
    if (ads::AdCoVideoAdCalling::is_reward_double) {
        ads::AdCoVideoAdCalling::is_reward_double = false;
        Reward_double();
    }
}

void RaceManager::CallWaitCorutine() { startRoutine(Wait(), "Wait"); }

engine::Routine RaceManager::Wait() {
    canStartCountDown = false;
    if (pauseBTN) pauseBTN->setInteractable(false);
    co_await engine::seconds(0.1);

    if (timeImage_base) timeImage_base->gameObject().setActive(true);
    float fill = 0;
    std::size_t index = 0;
    bike::SoundManager::countdown(0);
    engine::ui::Image* gauge = nullptr;
    if (timeImage_base)
        if (auto* base = timeImage_base->transform().find("base")) gauge = base->gameObject().getComponent<engine::ui::Image>();
    while (index < 4) {
        fill += engine::Time::deltaTime();
        if (timeImage && index < time_image.size()) timeImage->setSprite(time_image[index]);
        if (gauge) gauge->setFillAmount(fill);
        if (fill >= 1) {
            fill = 0;
            ++index;
            if (index < 4) bike::SoundManager::countdown(static_cast<int>(index));
        }
        co_await engine::nextFrame();
    }

    if (timeImage_base) timeImage_base->gameObject().setActive(false);
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    if (pauseBTN) pauseBTN->setInteractable(true);
    if (timeImage_base && !time_image.empty()) timeImage_base->setSprite(time_image[0]);
    canStartCountDown = true;
    racemodel::RaceEvents::clockRunning.raise(true);
}

void RaceManager::StartCounDown() {
    if (startTimer > 0) startTimer -= engine::Time::deltaTime();
    else if (startTimer < 0) startTimer = 0;
    writeClock();
    if (startTimer <= 0 && !scoreShown) ShowResult();
}

void RaceManager::writeClock() { setText(timerCountText, engine::format::clock(startTimer)); }

void RaceManager::onTriggerExit(engine::Collider& other) {
    engine::GameObject& rider = other.gameObject();
    if (rider.compareTag("Enemy")) {
        auto* car = rider.getComponentInParent<racemodel::Car>();
        if (car && car->currentLap >= target_lap) {
            duration -= 0.1f;
            startRoutine(Stop_enemy(rider.getComponentInParent<opponents::EnemyMover>(), duration), "Stop_enemy");
        }
    } else if (rider.compareTag("Player")) {
        if (playerCar && playerCar->currentLap >= target_lap) ShowResult();
    }
}

engine::Routine RaceManager::Stop_enemy(engine::Ref<opponents::EnemyMover> rider, float wait) {
    if (wait > 0) co_await engine::seconds(wait);
    if (rider) rider->is_stop = true;
}

void RaceManager::ShowResult() {
    const auto& order = raceOrder();
    if (order.size() < 3) return;
    firstCycle = order[0];
    scndCycle = order[1];
    thirdCycle = order[2];
    auto isPlayer = [](const engine::Ref<racemodel::Car>& c) { return c && c->isPlayer(); };
    int place = 0;
    if (isPlayer(firstCycle)) {
        winnerString = "You Win";
        wonAmount = frontend::startScript::istPrizeValue;
        place = 1;
        ShowWinPanel();
    } else {
        winnerString = "You loose";
        if (isPlayer(scndCycle)) {
            wonAmount = frontend::startScript::sndPrizeValue;
            place = 2;
        } else if (isPlayer(thirdCycle)) {
            wonAmount = frontend::startScript::thirdPrizeValue;
            place = 3;
        } else {
            wonAmount = 0;
        }
        ShowLoosePanel();
    }
    if (place >= 1) Achivement_Handler::Classic_Achivement(place);
}

void RaceManager::ShowWinPanel() {
    playJingle(winAudioClip);
    openPanel(winPanel);
    ShowScore();
    RaceResults::countWin();
}

void RaceManager::ShowLoosePanel() {
    playJingle(looseAudioClip);
    const auto& order = raceOrder();
    if (const int place = RaceResults::firstPlayerPlace(order); place > 0)
        setText(Player_lose_pos, RaceReadouts::rankEntry(RaceResults::riderName(order[static_cast<std::size_t>(place - 1)]), place));
    openPanel(loosePanel);
    ShowScore();
}

void RaceManager::ShowScore() {
    RaceResults::beginScoring();
    if (scoreShown) return;
    const auto* bonus = mainPlayer ? mainPlayer->getComponent<bike::Power_Player>() : nullptr;
    RaceResults::payPrize(wonAmount, bonus ? bonus->Bonus_amount : 0, Player_bonus_win, Player_bonus_loose);
    const float average = DistanceCalc::distanceCalc ? DistanceCalc::distanceCalc->returnAverage() : 0.f;
    writeResultTexts(average);
    scoreShown = true;
}

void RaceManager::writeResultTexts(float average) {
    using R = RaceResults;
    R::writeIfActive(lastLapPosTextWin, winnerString);
    R::writeIfActive(lastLapPosTextLoose, winnerString);
    const std::string speed = R::bestSpeedText(average);
    R::writeIfActive(lastLapDistanceTextWin, speed);
    R::writeIfActive(lastLapDistanceLooseText, speed);
    const std::string prizes[] = {R::prizeText(frontend::startScript::istPrizeValue),
                                  R::prizeText(frontend::startScript::sndPrizeValue),
                                  R::prizeText(frontend::startScript::thirdPrizeValue)};
    R::writeIfActive(istPrizeTextWin, prizes[0]);
    R::writeIfActive(sndPrizeTextWin, prizes[1]);
    R::writeIfActive(thirdPrizeTextWin, prizes[2]);
    R::writeIfActive(istPrizeTextFailed, prizes[0]);
    R::writeIfActive(sndPrizeTextFailed, prizes[1]);
    R::writeIfActive(thirdPrizeTextFailed, prizes[2]);
    const auto& order = raceOrder();
    auto name = [&](std::size_t i) { return i < order.size() ? R::riderName(order[i]) : std::string_view(); };
    R::writeIfActive(winnerTextLapComplete, name(0));
    R::writeIfActive(runnerTextLapComplete, name(1));
    R::writeIfActive(looserTextLapComplete, name(2));
    R::writeIfActive(winnerTextLapFailed, name(0));
    R::writeIfActive(runnerTextLapFailed, name(1));
    R::writeIfActive(looserTextLapFailed, name(2));
}

void RaceManager::WV_Btn() {
    engine::GameObject* loading = engine::GameObject::find("AD_Loading");
    auto* video = loading ? loading->getComponent<ads::AdCoVideoAdCalling>() : nullptr;
    if (video) video->onVideoAddCalling(static_cast<int>(wonAmount));
}

void RaceManager::Reward_double() {
    const int place = RaceResults::lastPlayerPlace(raceOrder());
    const engine::Ref<engine::ui::Text>* prizeTexts[] = {&istPrizeTextWin, &sndPrizeTextWin, &thirdPrizeTextWin};
    if (place < 1 || place > 3) return;
    setText(*prizeTexts[place - 1], std::to_string(2 * static_cast<int>(wonAmount)));
}

void RaceManager::ShowPlayerPosition() {
    RaceReadouts::writePosition(playerPositionText, racemodel::RaceController::playerCyclePos);
    if (!playerCar) return;
    RaceReadouts::writeLaps(CurrentLap, playerCar->currentLap, target_lap, LapStyle::Slash);
    RaceReadouts::writeSpeed(bikeSpeedText, playerSpeed());
}

// The bicycle's own speed value arrives with the player's bicycle physics; until then the
// rider record's sample (whole km/h from the rigid body) stands in for it.
float RaceManager::playerSpeed() const { return playerCar ? playerCar->currentSpeed : 0.f; }

void RaceManager::playJingle(const engine::AudioClip& clip) {
    if (!gamePlayBGSound) return;
    gamePlayBGSound->setClip(clip);
    gamePlayBGSound->play();
}

void RaceManager::openPanel(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return;
    panel->setActive(true);
    auto* rt = panel->getComponent<engine::ui::RectTransform>();
    engine::ui::Graphic* fade = popInFadeTarget(*panel);
    if (!rt || !fade) return;
    // The panel rests centred on its anchors; it rises into place from a little below.
    engine::Engine::current().tweens().kill(*rt, true);
    rt->setAnchoredPosition({0.f, -90.f});
    engine::ui::popIn(*rt, *fade, {0.f, 0.f});
}

} // namespace race
