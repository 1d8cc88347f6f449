/*
 * Drives the main menu, from the home panel through the choice of mode to the start of a race,
 * along with its prompts, name entry, sound switches and balance counters. Most navigation buttons
 * go through afterFeedback(), which lets the press punch first and then swaps panels. Picking a
 * mode draws the race's laps, targets and prizes into static values, and startRace() checks the
 * bicycle's service, stores the worn stats and loads the scene. Balances live in the preferences;
 * raising isOnceUpdateValue makes the next update() count the visible labels towards them.
 * shownBalances outlives the menu object, so a later menu knows where to count from.
 */
#include "frontend/startScript.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "bike/RiderStats.h"
#include "bike/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenFactories.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/PanelMotion.h"
#include "frontend/RaceDescription.h"
#include "frontend/ServicePurchase.h"
#include "frontend/Tutorial_Handler.h"
#include "platform/GamesService.h"
#include "racemodel/RaceModes.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace frontend {

int startScript::targetlap = 1;
float startScript::targettime = 150;
float startScript::targetSpeed = 0;
float startScript::istPrizeValue = 0;
float startScript::sndPrizeValue = 0;
float startScript::thirdPrizeValue = 0;
engine::Ref<startScript> startScript::startsCriptInstance;
bool startScript::isOnceUpdateValue = false;

namespace {
using engine::GameObject;
using engine::Ref;
using engine::ui::Text;

// What the last menu showed of each balance, so that the next visit starts from it and counts
// up to what a race paid (-1: no menu has shown it yet).
struct ShownBalances {
    int cash = -1, star = -1;
};
ShownBalances shownBalances;

// Statics outlive every menu object, so a process reset has to put them back by hand, to the same
// values they are initialised with above. A new static that holds state belongs in this list too.
const bool registered = engine::registerProcessReset([] {
    startScript::targetlap = 1;
    startScript::targettime = 150;
    startScript::targetSpeed = 0;
    startScript::istPrizeValue = startScript::sndPrizeValue = startScript::thirdPrizeValue = 0;
    startScript::startsCriptInstance.reset();
    startScript::isOnceUpdateValue = false;
    shownBalances = {};
});

constexpr const char* kPlaceholderPath = "Panel/midPanel/Panel/InputField/Placeholder";
constexpr const char* kInputPath = "Panel/midPanel/Panel/InputField";
constexpr const char* kInputTextPath = "Panel/midPanel/Panel/InputField/Text";
constexpr const char* kNoName = "Enter Name";  // the name of a profile that never chose one
constexpr glm::vec2 kOpen{0.f, 0.f};
constexpr glm::vec3 kFull{1.f, 1.f, 1.f};
constexpr glm::vec3 kClosed{PanelMotion::kClosedScale};
constexpr float kPromptAlpha = 0.6f, kNameAlpha = 0.5f;

engine::Prefs& prefs() { return engine::prefs(); }

void setText(const Ref<Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

// Reads back the number a label shows, which is where a count starts. Parsing stops at the first
// character that is not part of a number, and a label without a leading number gives 0.
int shownNumber(const Ref<Text>& t) {
    if (!t) return 0;
    const std::string& s = t->text();
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Gives null when the panel, the path or the component is absent, so callers test a single result.
template <typename T>
T* componentAt(const Ref<GameObject>& panel, const char* path) {
    if (!panel) return nullptr;
    engine::Transform* t = panel->transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

void setShown(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}
}  // namespace

// Fills the static race values that the description panel shows. Modes with fixed prizes return
// early and leave targetSpeed as the last draw set it. In the others the prizes follow the target
// speed: 25 gives 2500, 1875 and 1250.
void startScript::setRaceParameters(shell::GameModes mode, int laps) {
    targetlap = std::clamp(laps, 1, 3);
    targettime = kSecondsPerLap * static_cast<float>(targetlap);
    if (racemodel::raceMode(mode).parameters == racemodel::ParameterDraw::fixedPrizes) {
        istPrizeValue = 7500;
        sndPrizeValue = 5000;
        thirdPrizeValue = 3500;
        return;
    }
    if (shell::PlayerPrefsScript::is_tutorial) {
        targetSpeed = kTutorialTargetSpeed;
    } else {
        const int pick = engine::Engine::current().random().range(0, static_cast<int>(targetavgspeedsRandom.size()));
        targetSpeed = targetavgspeedsRandom[static_cast<std::size_t>(pick)];
    }
    istPrizeValue = targetSpeed * 100;
    sndPrizeValue = istPrizeValue * 0.75f;
    thirdPrizeValue = istPrizeValue * 0.5f;
}

void startScript::drawRaceParameters(shell::GameModes mode) {
    setRaceParameters(mode, engine::Engine::current().random().range(1, 4));
}

// Maps the ridden bicycle, 0 to 3, to a key numbered 1 to 4: bicycle 2 uses "ServiceValueCycle_3".
// An index outside that range falls back to the first bicycle's key.
std::string startScript::serviceKey() {
    const int cycle = prefs().getInt("selectedcycle");
    return "ServiceValueCycle_" + std::to_string((cycle >= 0 && cycle <= 3 ? cycle : 0) + 1);
}

// --- life

void startScript::awake() {
    startsCriptInstance = this;
    // The loading screen has gone, so a count held back in awake() may now run. The flag is only
    // ever raised here, never cleared, so a request made elsewhere in the meantime is kept.
    loaded_ = shell::LoadingScript::callStart.subscribe([this] {
        shell::LoadingScript::hide();
        if (countWaiting_) isOnceUpdateValue = true;
        countWaiting_ = false;
    });
    cashPaid_ = ads::AdCoVideoAdCalling::cashPaid.subscribe([] { isOnceUpdateValue = true; });
    serNameInputText = componentAt<Text>(playerSetNamePanel, kInputTextPath);
    setShown(Privacy_prompt, false);
    if (prefs().getInt("PlayerNameSetted") == 1) closeNameEntry();
    else openNameEntry();
    // Copied before showStored(), which overwrites shownBalances with the stored amounts.
    const ShownBalances before = shownBalances;
    showStored();
    // A balance that changed since the last menu (a race's prize) counts up from what it showed.
    // Behind the loading screen the count waits for the screen to go, so it is seen.
    const bool behindLoading =
        shell::LoadingScript::loadingScript && shell::LoadingScript::loadingScript->gameObject().activeInHierarchy();
    bool changed = false;
    // The home label is put back to the old amount because countTowards() starts from the number
    // it reads there. With 500 shown last time and 800 stored, the label returns to 500 and then
    // counts to 800. At -1 there is nothing to count from, so the stored amount simply stays.
    if (before.cash >= 0 && before.cash != shownBalances.cash) {
        setText(totalCashHome, std::to_string(before.cash));
        changed = true;
    }
    if (before.star >= 0 && before.star != shownBalances.star) {
        setText(totalStarHome, std::to_string(before.star));
        changed = true;
    }
    // The conditional picks which of the two flags is set: the waiting one behind the loading
    // screen, otherwise the one update() acts on at once.
    if (changed) (behindLoading ? countWaiting_ : isOnceUpdateValue) = true;
}

void startScript::start() {
    setShown(Reward_Btn, ads::AdCoVideoAdCalling::is_reward_btn);
    if (menuAS) {
        menuAS->setPlayOnAwake(true);
        menuAS->setVolume(0.8f);
        menuAS->setLoop(true);
    }
    // The effects source has to be found before applyEffectsState() below, which can only stop a
    // source it already has.
    if (GameObject* engineObject = GameObject::find("Engine"))
        sfxAudioSrc = engineObject->getComponent<engine::AudioSource>();
    setShown(Exit_prompt, false);
    applyMusicState();
    applyEffectsState();
    ads::AdEngine::HideAds();
    LevelUp();
    Save_HighScore();
}

void startScript::onDestroy() {
    // The callback holds a bare pointer to this menu, so it must be dropped before the menu goes.
    loaded_.reset();
    // Cleared only while it still points here; if another menu has already registered itself, its
    // entry must survive this one's end.
    if (startsCriptInstance.get() == this) startsCriptInstance.reset();
}

void startScript::update() {
    refreshCounters();
    // The video button comes and goes with a video to offer (the ad configuration arrives late).
    if (Reward_Btn && Reward_Btn->activeSelf() != ads::AdCoVideoAdCalling::is_reward_btn)
        setShown(Reward_Btn, ads::AdCoVideoAdCalling::is_reward_btn);
    backKey();
    // Return in the name field confirms it, as the OK button does.
    if (isActive(playerSetNamePanel) && engine::Engine::current().input().getKeyDown(engine::Key::Return))
        SelectPlayerName();
}

bool startScript::isActive(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

// --- motions

void startScript::MoveWithScaleAnimation(GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha) {
    // Read before popIn() starts moving the panel, since the closing methods send the panel back
    // to this position. The prompts share this one slot, and each opening overwrites it.
    if (auto* rt = panel.getComponent<engine::ui::RectTransform>()) initialsePos = rt->anchoredPosition();
    PanelMotion::popIn(panel, position, scale, alpha);
}

void startScript::PromptOverPromt(GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha) {
    // The name panel has a slot of its own, so opening it over the settings page does not
    // overwrite the position that page closes to.
    if (auto* rt = panel.getComponent<engine::ui::RectTransform>()) promtOverPromtPos = rt->anchoredPosition();
    PanelMotion::popIn(panel, position, scale, alpha);
}

void startScript::ResetUIForClose(GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha) {
    PanelMotion::popOut(panel, position, scale, alpha);
}

// Runs a button's action once its punch has finished, or at once when no button is given. A press
// that arrives while the last pressed button is still punching is dropped, not queued, so callers
// must not count on the action running.
void startScript::afterFeedback(GameObject* button, std::function<void()> action) {
    if (!button) {
        action();
        return;
    }
    // One press at a time: a second button pressed during a punch would race the first.
    if (pressed_ && PanelMotion::punching(*pressed_)) return;
    pressed_ = button;
    // The punch can outlast the menu, so the callback checks this reference before it touches any
    // member.
    Ref<startScript> self = this;
    PanelMotion::buttonFeedback(*button, move_Ease, [self, action = std::move(action)] {
        if (self) action();
    });
}

void startScript::showOnly(const Ref<GameObject>& from, const Ref<GameObject>& to) {
    setShown(from, false);
    setShown(to, true);
}

// --- navigation

void startScript::QuickRaceClicked(GameObject* button) {
    afterFeedback(button, [this] {
        // Set before the mode list shows, because pickMode() and DescriptionPanelBack() read it to
        // decide whether the store panel comes between the modes and the description.
        shell::tarnwell_engine::raceTypeStatus = shell::RaceType::quickRace;
        showOnly(homePanel, scrollMenu);
        ads::AdEngine::UnHideAds();
    });
}

void startScript::CareerClicked(GameObject* button) {
    afterFeedback(button, [this] {
        shell::tarnwell_engine::raceTypeStatus = shell::RaceType::Career;
        showOnly(homePanel, scrollMenu);
        ads::AdEngine::UnHideAds();
    });
}

void startScript::GameModeBack(GameObject* button) {
    afterFeedback(button, [this] {
        showOnly(scrollMenu, homePanel);
        ads::AdEngine::HideAds();
    });
}

void startScript::StorePanelBack(GameObject* button) {
    afterFeedback(button, [this] { showOnly(storePanel, scrollMenu); });
}

void startScript::RaceClicked(GameObject* button) {
    afterFeedback(button, [this] { showOnly(storePanel, descriptionPanel); });
}

// Mirrors pickMode(): a career race passed through the store on its way here and returns to it,
// while a quick race came straight from the mode list.
void startScript::DescriptionPanelBack(GameObject* button) {
    afterFeedback(button, [this] {
        const bool career = shell::tarnwell_engine::raceTypeStatus == shell::RaceType::Career;
        showOnly(descriptionPanel, career ? storePanel : scrollMenu);
    });
}

void startScript::OpenServiceFromStore(GameObject* button) {
    afterFeedback(button, [this] {
        if (!Servicepanel) return;
        ads::AdEngine::HideAds();
        MoveWithScaleAnimation(*Servicepanel, kOpen, kFull, kPromptAlpha);
        // The camera draws only what this mask lets through while the screen is open;
        // CloseServicePanel() sets the full mask again.
        if (mainCamera) mainCamera->cullingMask = onlyUIMask;
    });
}

// Serves both ways into the service screen, from the store and from a refused start. The second
// never narrowed the camera mask, and setting it to everything again changes nothing there.
void startScript::CloseServicePanel() {
    if (!Servicepanel) return;
    ads::AdEngine::UnHideAds();
    ResetUIForClose(*Servicepanel, initialsePos, kClosed, 0.f);
    if (mainCamera) mainCamera->cullingMask = everything;
}

void startScript::IncreaseServiceValue() { ServicePurchase::buy(*this); }

void startScript::ScrollMenuClose() { setShown(scrollMenu, false); }

// --- race set-up

void startScript::OpenDescriptionCheckPoint(GameObject* button) { pickMode(button, shell::GameModes::checkPoint); }
void startScript::OpenDescriptionClassic(GameObject* button) { pickMode(button, shell::GameModes::classicRace); }
void startScript::OpenDescriptionElimination(GameObject* button) { pickMode(button, shell::GameModes::elimination); }
void startScript::OpenDescriptionTimeTrail(GameObject* button) { pickMode(button, shell::GameModes::timetrail); }

void startScript::pickMode(GameObject* button, shell::GameModes mode) {
    // The same test as in afterFeedback(), made earlier. Without it a second press during the
    // punch would draw new race values and prizes although its action is then dropped, and the
    // first pick would open with the wrong numbers.
    if (button && pressed_ && PanelMotion::punching(*pressed_)) return;
    drawRaceParameters(mode);
    setText(frstPosPrizeDescription, RaceDescription::prizeText(istPrizeValue));
    setText(secondPosPrizeDescription, RaceDescription::prizeText(sndPrizeValue));
    setText(thirdPosPrizeDescription, RaceDescription::prizeText(thirdPrizeValue));
    // The values are drawn at the press but the panels change only after the punch, so the prize
    // texts are already filled in when the description appears.
    afterFeedback(button, [this, mode] {
        shell::tarnwell_engine::gameModeStatus = mode;
        const bool career = shell::tarnwell_engine::raceTypeStatus == shell::RaceType::Career;
        showOnly(scrollMenu, career ? storePanel : descriptionPanel);
        describeRace(mode);
    });
}

// Shows the values last drawn, so drawRaceParameters() has to run before it.
void startScript::describeRace(shell::GameModes mode) {
    setText(targetText, RaceDescription::targetText(mode, targetlap, targetSpeed, targettime));
    setText(modeTitle, RaceDescription::title(mode));
}

void startScript::StartGame(GameObject* button) {
    afterFeedback(button, [this] { startRace(); });
}

// Either opens the service screen or commits to the race. All that the race needs is stored before
// the scene load is asked for at the end.
void startScript::startRace() {
    valueDecreased = false;
    const std::string key = serviceKey();
    const int v = prefs().getInt(key);
    serviceValueCycle = v;
    // A bicycle this worn is not ridden: the service screen opens instead, and neither the stats
    // nor the service value change.
    if (v <= kServiceRefusedAt) {
        if (!Servicepanel) return;
        ads::AdEngine::HideAds();
        MoveWithScaleAnimation(*Servicepanel, kOpen, kFull, kPromptAlpha);
        return;
    }
    // The ride starts from the stored stats (as the garage would fill them), worn by the service.
    if (auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get()) store->playerUserData = {};
    shell::UserDataMovement stats = bike::riderStats();
    if (v < kFullService) {
        // Each service point below full costs 2.5 percent of the speed, brake and top speed. Three
        // points short gives a wear of 0.075, so a speed of 40 becomes 37.
        const float wear = static_cast<float>(kFullService - v) * 0.025f;
        stats.userSpeed -= stats.userSpeed * wear;
        stats.userBrke -= stats.userBrke * wear;
        stats.userMaxSpeed -= stats.userMaxSpeed * wear;
    }
    if (auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get()) store->playerUserData = stats;
    // Each start uses up one service point. It is taken after the wear was worked out from v, so
    // this race is ridden at the level the menu showed.
    prefs().setInt(key, v - 1);
    shell::PlayerPrefsScript::ClickAsync(racemodel::raceMode(shell::tarnwell_engine::gameModeStatus).scene);
}

// --- counters and level

void startScript::LevelUp() {
    // At the threshold the counter goes back to 0, which drops any surplus, and the level rises by
    // one with 5 XP added. The later reads therefore see the counter after the reset.
    if (prefs().getInt("Level_Count") >= shell::PlayerPrefsScript::levelup_count) {
        prefs().setInt("Level_Count", 0);
        prefs().setInt("Level", prefs().getInt("Level", 1) + 1);
        prefs().setInt("TotalXP", prefs().getInt("TotalXP") + 5);
    }
    const int count = prefs().getInt("Level_Count");
    // The integer division rounds down to a whole percent before the result becomes a fraction: 1
    // of 3 gives 33, so the bar fills to 0.33.
    const float bar = static_cast<float>(count * 100 / shell::PlayerPrefsScript::levelup_count) / 100.f;
    for (const Ref<engine::ui::Image>& b : {level_barHome, level_barStore})
        if (b) b->setFillAmount(bar);
    const std::string level = std::to_string(std::max(1, prefs().getInt("Level", 1)));
    setText(level_upHome, level);
    setText(level_upStore, level);
}

void startScript::showStored() {
    const std::string cash = std::to_string(prefs().getInt("TotalCash"));
    const std::string star = std::to_string(prefs().getInt("TotalStar"));
    const std::string xp = std::to_string(prefs().getInt("TotalXP"));
    for (const Ref<Text>* t : {&totalCashHome, &totalCashStore}) setText(*t, cash);
    for (const Ref<Text>* t : {&totalStarHome, &totalStarStore}) setText(*t, star);
    for (const Ref<Text>* t : {&totalXPHome, &totalXPStore}) setText(*t, xp);
    // Records what the labels now show, so the next menu sees no change unless a balance moves
    // after this.
    shownBalances = {prefs().getInt("TotalCash"), prefs().getInt("TotalStar")};
}

void startScript::refreshCounters() {
    // Cleared first, so raising the flag once starts one count. The visible panel's label leads
    // and the other panel's copy follows it; when neither panel is showing, the stored amounts are
    // written straight in.
    if (isOnceUpdateValue) {
        isOnceUpdateValue = false;
        playCountSound();
        if (isActive(homePanel)) {
            countTowards(totalCashHome, totalCashStore, "TotalCash");
            countTowards(totalStarHome, totalStarStore, "TotalStar");
            setText(totalXPHome, std::to_string(prefs().getInt("TotalXP")));
        } else if (isActive(storePanel)) {
            countTowards(totalCashStore, totalCashHome, "TotalCash");
            countTowards(totalStarStore, totalStarHome, "TotalStar");
            setText(totalXPStore, std::to_string(prefs().getInt("TotalXP")));
        } else {
            showStored();
        }
    }
    // The bar follows the stored service value every frame, with 10 as full: 7 fills it to 0.7.
    // While valueDecreased is set this write is held off, and startRace() clears it.
    if (!valueDecreased && CurrentServiceimageBar)
        CurrentServiceimageBar->setFillAmount(static_cast<float>(prefs().getInt(shownServiceKey())) / 10.f);
}

const std::string& startScript::shownServiceKey() {
    // Kept between frames: the key changes only with the ridden bicycle.
    const int cycle = prefs().getInt("selectedcycle");
    // The empty test makes the first call build the key even if serviceKeyCycle_ already equals
    // the selected bicycle.
    if (cycle != serviceKeyCycle_ || serviceKey_.empty()) {
        serviceKeyCycle_ = cycle;
        serviceKey_ = serviceKey();
    }
    return serviceKey_;
}

// Runs one label from the number it shows to the stored balance and copies each step to its twin
// on the other panel. Nothing starts when the label is absent or already shows the stored amount.
void startScript::countTowards(Ref<Text>& shown, Ref<Text>& twin, const char* key) {
    const int stored = prefs().getInt(key);
    const int from = shownNumber(shown);
    if (!shown || from == stored) return;
    // A count still running on this label would write over the new one. The new count picks up
    // from the number that was showing when the old one was stopped.
    engine::Engine::current().tweens().kill(*shown);
    Ref<Text> a = shown, b = twin;
    Ref<startScript> self = this;
    // Both tween callbacks need the running value after this method has returned, so they share
    // ownership of it.
    auto running = std::make_shared<float>(static_cast<float>(from));
    engine::doFloat([running] { return *running; },
                    [running, a, b, self](float v) {
                        *running = v;
                        const std::string s = std::to_string(static_cast<int>(v));
                        setText(a, s);
                        setText(b, s);
                        if (self) self->playCountSound();
                    },
                    static_cast<float>(stored), kCountSeconds, Ref<engine::Object>(shown.get()))
        .setDelay(kCountDelay)
        .setEase(engine::Ease::InOutCubic)
        .onComplete([a, b, stored] {
            // The steps go through a float, which is cut to a whole number and cannot hold every
            // integer above 16,777,216. Writing the stored integer at the end makes the final
            // figure exact.
            setText(a, std::to_string(stored));
            setText(b, std::to_string(stored));
        });
    // Recorded when the count starts, not when it ends, so leaving the menu halfway does not make
    // the next one count the same gain again.
    if (std::string(key) == "TotalCash") shownBalances.cash = stored;
    else shownBalances.star = stored;
}

void startScript::playCountSound() {
    if (bike::SoundManager::instance) bike::SoundManager::instance->cash_cut_sound();
}

// --- back key and prompts

void startScript::backKey() {
    if (!engine::Engine::current().input().getKeyDown(engine::Key::Escape)) return;
    // The exit prompt opens only over a bare home panel. With any of these prompts showing, the
    // key does nothing here.
    if (!isActive(homePanel) || isActive(Exit_prompt) || isActive(Privacy_prompt) || isActive(settingsPage)) return;
    if (isActive(playerSetNamePanel)) return;  // the name comes first
    MoveWithScaleAnimation(*Exit_prompt, kOpen, kFull, kPromptAlpha);
}

void startScript::Exit_no_btn() {
    if (Exit_prompt) ResetUIForClose(*Exit_prompt, initialsePos, kClosed, 0.f);
}

void startScript::Exit_Yes_btn() {
    if (Exit_prompt) ResetUIForClose(*Exit_prompt, initialsePos, kClosed, 0.f);
    engine::Application::quit();
}

void startScript::OpenSettings() {
    if (!settingsPage) return;
    ads::AdEngine::UnHideAds();
    // The name is read afresh at each opening, so the page shows the current one as it pops in.
    setText(Player_name, shell::PlayerPrefsScript::playerName());
    MoveWithScaleAnimation(*settingsPage, kOpen, kFull, kPromptAlpha);
}

void startScript::CloseSettingsPage() {
    if (!settingsPage) return;
    ads::AdEngine::HideAds();
    ResetUIForClose(*settingsPage, initialsePos, kClosed, 0.f);
}

void startScript::OpenPrivacy() {
    if (!Privacy_prompt) return;
    ads::AdEngine::UnHideAds();
    MoveWithScaleAnimation(*Privacy_prompt, kOpen, kFull, kPromptAlpha);
}

void startScript::ClosePrivacy() {
    if (!Privacy_prompt) return;
    ResetUIForClose(*Privacy_prompt, initialsePos, kClosed, 0.f);
    ads::AdEngine::HideAds();
}

void startScript::OpenControlsPage() {
    if (!controlsPage) return;
    // Unlike the settings and privacy pages, this one leaves the ads as it finds them, both on
    // opening and on closing.
    MoveWithScaleAnimation(*controlsPage, kOpen, kFull, kPromptAlpha);
}

void startScript::CloseControlsPage() {
    if (!controlsPage) return;
    ResetUIForClose(*controlsPage, initialsePos, kClosed, 0.f);
}

// --- name

void startScript::OpenChangeNamePanel() { openNameEntry(); }

void startScript::openNameEntry() {
    if (!playerSetNamePanel) return;
    PromptOverPromt(*playerSetNamePanel, kOpen, kFull, kNameAlpha);
    const std::string name = prefs().getString("PlayerSetName");
    // A name never chosen stays a hint, so the player types over nothing.
    const bool chosen = name != kNoName;
    if (auto* input = componentAt<engine::ui::InputField>(playerSetNamePanel, kInputPath))
        input->setText(chosen ? name : "");
    // The hint carries the stored name, which SelectPlayerName() falls back on when the field is
    // left empty.
    if (auto* placeholder = componentAt<Text>(playerSetNamePanel, kPlaceholderPath)) placeholder->setText(name);
}

// Hides the panel without a closing motion, for a menu that opens with a name already set.
void startScript::closeNameEntry() {
    setShown(playerSetNamePanel, false);
    if (auto* input = componentAt<engine::ui::InputField>(playerSetNamePanel, kInputPath)) input->setText("");
}

void startScript::SelectPlayerName() {
    auto* input = componentAt<engine::ui::InputField>(playerSetNamePanel, kInputPath);
    auto* placeholder = componentAt<Text>(playerSetNamePanel, kPlaceholderPath);
    if (!input || !placeholder) return;
    // Refused only when nothing was typed and the hint is still the default. A player who chose a
    // name earlier can confirm an empty field and keep it.
    if (placeholder->text() == kNoName && input->text().empty()) return;
    ChosenPlayerName = input->text().empty() ? placeholder->text() : input->text();
    input->setText("");
    placeholder->setText(ChosenPlayerName);  // a second confirm on the way out keeps this name
    prefs().setString("PlayerSetName", ChosenPlayerName);
    setText(Player_name, ChosenPlayerName);
    // From now on awake() skips the name entry.
    prefs().setInt("PlayerNameSetted", 1);
    ResetUIForClose(*playerSetNamePanel, promtOverPromtPos, kClosed, 0.f);
    // The name panel may have been covering the menu's first tutorial step, so that step is asked
    // for again.
    if (shell::PlayerPrefsScript::is_tutorial && Tutorial_Handler::instance) Tutorial_Handler::instance->showWelcome();
}

// --- sound

void startScript::ToggleAuido() {
    // Stored the opposite way to the key's name: 0 means the music plays and 1 means it is muted.
    // "Sfx" below works the same.
    prefs().setInt("sound", prefs().getInt("sound") == 0 ? 1 : 0);
    if (bike::SoundManager::instance) bike::SoundManager::instance->is_sound = false;
    applyMusicState();
}

void startScript::ToggleSFX() {
    prefs().setInt("Sfx", prefs().getInt("Sfx") == 0 ? 1 : 0);
    applyEffectsState();
}

void startScript::applyMusicState() {
    const bool muted = prefs().getInt("sound") != 0;
    setShown(audioOn, !muted);
    setShown(audioOff, muted);
    if (!menuAS) return;
    // Starting only a source that is not yet playing keeps the track from jumping back to its
    // beginning when the state is applied again.
    if (muted) menuAS->stop();
    else if (!menuAS->isPlaying()) menuAS->play();
}

void startScript::applyEffectsState() {
    const bool muted = prefs().getInt("Sfx") != 0;
    setShown(sfXOn, !muted);
    setShown(sfXOff, muted);
    if (!sfxAudioSrc) return;
    // Turning effects back on starts no sound here; only muting acts on the source.
    if (muted) sfxAudioSrc->stop();
}

// --- video and games service

void startScript::Watch_video_btn() {
    // Looked up at each press, and without the object or its component the press does nothing. The
    // cashPaid subscription made in awake() is what sets the counters going once cash is paid.
    GameObject* loading = GameObject::find("AD_Loading");
    if (auto* video = loading ? loading->getComponent<ads::AdCoVideoAdCalling>() : nullptr)
        video->onVideoAddCalling(kVideoReward);
}

void startScript::Save_HighScore() {
    auto& service = platform::GamesService::current();
    // Runs whenever a menu starts, so a player who is not signed in is passed over quietly, with
    // no login prompt as the two buttons below would give.
    if (service.isSignedIn()) service.reportScore(platform::GamesService::kLeaderboardId, prefs().getInt("HighScore"));
}

void startScript::Leaderboard_btn() {
    auto& service = platform::GamesService::current();
    // A press while signed out only starts the login; this method does not open the leaderboard
    // afterwards, so it takes another press.
    if (service.isSignedIn()) service.showLeaderboard(platform::GamesService::kLeaderboardId);
    else ads::AdEngine::Login();
}

void startScript::Achivement_btn() {
    auto& service = platform::GamesService::current();
    if (service.isSignedIn()) service.showAchievements();
    else ads::AdEngine::Login();
}

}  // namespace frontend
