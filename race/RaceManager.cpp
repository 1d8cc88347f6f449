#include "race/RaceManager.h"

#include "bike/SoundManager.h"
#include "bike/controlHub.h"
#include "engine/Collider.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "opponents/Car.h"
#include "opponents/EnemyMover.h"
#include "opponents/RaceController.h"
#include "shell/tarnwell_engine.h"

namespace race {

engine::Ref<RaceManager> RaceManager::raceManager;

namespace {
const bool registered = engine::registerProcessReset([] { RaceManager::raceManager.reset(); });

void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}
} // namespace

void RaceManager::awake() {
    raceManager = this;
    if (timeImage_base) timeImage_base->gameObject().setActive(false);
}

void RaceManager::start() {
    if (Reward_Btn) Reward_Btn->setActive(false);  // the double-reward offer needs a video ready
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        mainPlayer = player;
        playerCar = player->getComponent<opponents::Car>();
    }
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario")) {
        ctrlHub = scenario;
        outsideControls = scenario->getComponent<bike::controlHub>();
    }
    target_lap = frontend::startScript::targetlap;
    startTimer = frontend::startScript::targettime;
    writeClock();
}

void RaceManager::update() {
    ShowPlayerPosition();
    if (canStartCountDown) StartCounDown();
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
        auto* car = rider.getComponentInParent<opponents::Car>();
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
    const auto* order = opponents::RaceController::raceController.get();
    if (!order || order->newwCarlist.size() < 3) return;
    firstCycle = order->newwCarlist[0];
    scndCycle = order->newwCarlist[1];
    thirdCycle = order->newwCarlist[2];
    auto isPlayer = [](const engine::Ref<opponents::Car>& c) { return c && c->isPlayer(); };
    if (isPlayer(firstCycle)) {
        winnerString = "You Win";
        wonAmount = frontend::startScript::istPrizeValue;
        ShowWinPanel();
        return;
    }
    winnerString = "You loose";
    if (isPlayer(scndCycle)) wonAmount = frontend::startScript::sndPrizeValue;
    else if (isPlayer(thirdCycle)) wonAmount = frontend::startScript::thirdPrizeValue;
    else wonAmount = 0;
    ShowLoosePanel();
}

void RaceManager::ShowWinPanel() { showResultPanel(winPanel.get(), 1); }

void RaceManager::ShowLoosePanel() {
    showResultPanel(loosePanel.get(), opponents::RaceController::playerCyclePos);
}

void RaceManager::showResultPanel(engine::GameObject* panel, int place) {
    shell::tarnwell_engine::gameStatus = shell::GameState::gameOver;
    scoreShown = true;
    if (panel) panel->setActive(true);
    setText(place == 1 ? winnerTextLapComplete : looserTextLapFailed, winnerString);
    setText(place == 1 ? lastLapPosTextWin : lastLapPosTextLoose, engine::format::ordinal(place));
}

void RaceManager::ShowPlayerPosition() {
    setText(playerPositionText, engine::format::ordinal(opponents::RaceController::playerCyclePos));
    if (playerCar) setText(CurrentLap, std::to_string(std::min(playerCar->currentLap + 1, target_lap)) + "/" + std::to_string(target_lap));
}

} // namespace race
