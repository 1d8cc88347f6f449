/*
 * Runs the garage from one index, cyclePointer: the model, arrows, lock, bars and prices are all
 * drawn from it and the profile. start() draws the first bicycle; after that a button changes the
 * index or the profile first and redraws afterwards, since the drawing methods read both afresh.
 * An upgrade bought through a button waits for its punch to end before any cash is taken. Rider
 * stats exist twice, in the profile and in the store component, and an upgrade that changes one
 * writes both.
 */
#include "frontend/SelectionManager.h"

#include "bike/RiderStats.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "frontend/CycleList.h"
#include "frontend/PanelMotion.h"
#include "frontend/startScript.h"
#include "shell/PlayerPrefsScript.h"

#include <algorithm>

namespace frontend {

engine::Ref<SelectionManager> SelectionManager::selectionManager;

namespace {
// The initialiser is run for its side effect: it registers a reset that empties the static Ref,
// which would otherwise outlive a process reset.
const bool registered = engine::registerProcessReset([] { SelectionManager::selectionManager.reset(); });

engine::Prefs& prefs() { return engine::Engine::current().prefs(); }

bool owned(int index) { return prefs().getInt("UnlockedCycle_" + std::to_string(index)) != 0; }

// These spellings are part of the saved keys, so changing one would cut players off from the
// levels already stored under it.
const char* trackName(UpgradeTrack track) {
    switch (track) {
    case UpgradeTrack::acceleration: return "Acc";
    case UpgradeTrack::brake: return "Brake";
    case UpgradeTrack::chain: return "Chain";
    case UpgradeTrack::tire: return "Tire";
    }
    return "Acc";
}

// The price of going from `level` to level + 1 on `track` of bicycle `index`; 0 without a table.
int upgradePrice(UpgradeTrack track, int index, int level) {
    const auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    // The level is used as a list index, so only 0 to 3 pass.
    if (!store || index < 0 || index >= static_cast<int>(store->upgrade_Prize.size()) || level < 0 || level > 3)
        return 0;
    const shell::UpgradePrize& p = store->upgrade_Prize[static_cast<std::size_t>(index)];
    const auto& list = track == UpgradeTrack::acceleration ? p.accUpgrade_Prize
                       : track == UpgradeTrack::brake      ? p.brakeUpgrade_Prize
                       : track == UpgradeTrack::chain      ? p.chainUpgrade_Prize
                                                           : p.tireUpgrade_Prize;
    return list[static_cast<std::size_t>(level)];
}

int unlockPrice(int index) {
    const auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    // This bound is separate from the CycleList's own count, so adding a bicycle means extending
    // both this and the price table.
    if (!store || index < 0 || index >= 4) return 0;
    return store->cycleBuyAmount.cycleBuyAmounts[static_cast<std::size_t>(index)];
}

// What one level of `track` does to the rider's stats, in the profile and in memory.
void applyUpgrade(UpgradeTrack track) {
    auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    // Without the store component the in-memory writes land in this throwaway, which spares each
    // case a null test.
    shell::UserDataMovement fallback;
    shell::UserDataMovement& stats = store ? store->playerUserData : fallback;
    switch (track) {
    case UpgradeTrack::acceleration: {
        const float v = prefs().getFloat("LegPower") + SelectionManager::kStatStep;
        prefs().setFloat("LegPower", v);
        stats.userSpeed = v;
        break;
    }
    case UpgradeTrack::brake: {
        const float v = prefs().getFloat("BrakePower") + SelectionManager::kStatStep;
        prefs().setFloat("BrakePower", v);
        stats.userBrke = v;
        break;
    }
    case UpgradeTrack::chain:
        // Starts from the in-memory value, not the profile's as the two cases above do, so the two
        // must agree by now; the reload in onEnable sees to that.
        stats.userMaxSpeed += SelectionManager::kSpeedStep;
        prefs().setFloat("MaxSpeed", stats.userMaxSpeed);
        break;
    // No rider stat belongs to this track: buying it changes only the cash and the stored level.
    case UpgradeTrack::tire: break;
    }
}

void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setChildShown(const engine::Ref<engine::GameObject>& o, const char* child, bool on) {
    if (!o) return;
    if (engine::Transform* t = o->transform().find(child)) t->gameObject().setActive(on);
}
}  // namespace

// The key counts bicycles from 1, so acceleration on index 0 is "Upgrade_Acc_Cycle_1", while the
// ownership key of the same bicycle ends in 0.
std::string SelectionManager::levelKey(UpgradeTrack track, int index) {
    return std::string("Upgrade_") + trackName(track) + "_Cycle_" + std::to_string(index + 1);
}

void SelectionManager::reloadRiderStats() {
    auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    if (!store) return;
    // The stats are blanked before the call below, which is made for its refill from the profile
    // and not for its result.
    store->playerUserData = {};
    bike::riderStats();
}

// --- life

void SelectionManager::awake() { selectionManager = this; }

void SelectionManager::onEnable() {
    reloadRiderStats();
    showStage(true);
}

void SelectionManager::onDisable() { showStage(false); }

void SelectionManager::onDestroy() {
    // Clears the static only if it still names this object, so a garage that has since registered
    // itself is kept.
    if (selectionManager.get() == this) selectionManager.reset();
}

void SelectionManager::start() {
    // The stored index may lie beyond the list: 7 with four bicycles becomes 3.
    cyclePointer = std::clamp(prefs().getInt("selectedcycle"), 0, lastIndex());
    showModel();
    // The first draw is silent, because cycleUpgradeinstartCalled is still false here and the call
    // itself sets it.
    CycleUpgrade(cyclePointer + 1);
    showArrows();
    ShowLockIcon();
}

void SelectionManager::fixedUpdate() {
    if (childObject) childObject->transform().rotate({0.f, rotateSpeed * engine::Time::deltaTime(), 0.f});
}

void SelectionManager::showStage(bool on) {
    setShown(stage, on);
    for (const auto& b : backdrop) setShown(b, !on);
}

// Never below 0, even for a missing or empty list, so the clamp in start() always gets a valid
// range.
int SelectionManager::lastIndex() const { return listOfCycles ? std::max(0, listOfCycles->count() - 1) : 0; }

// --- browsing

void SelectionManager::showModel() {
    // The old copy goes first and its Ref is emptied, so when the list has no model for this index
    // nothing is left for fixedUpdate to turn.
    if (childObject) engine::destroy(*childObject);
    childObject.reset();
    engine::GameObject* model = listOfCycles ? listOfCycles->model(cyclePointer) : nullptr;
    if (!model) return;
    engine::Transform* parent = toParent ? &toParent->transform() : nullptr;
    const glm::vec3 at = spawnPoint ? spawnPoint->transform().position() : glm::vec3(0.f);
    // The fallback quaternion is the identity (w = 1), meaning no rotation.
    const glm::quat facing = spawnPoint ? spawnPoint->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    engine::GameObject& shown = engine::instantiate(*model, at, facing, parent);
    shown.setTag("Player");
    shown.setActive(true);
    childObject = &shown;
}

// Hides only the arrow pictures, not the buttons holding them, which is why RightBtn and LeftBtn
// test the range themselves.
void SelectionManager::showArrows() {
    setChildShown(rightButtonImage, "Image", cyclePointer < lastIndex());
    setChildShown(leftButtonImage, "Image (1)", cyclePointer > 0);
}

void SelectionManager::RightBtn() {
    if (cyclePointer < lastIndex()) {
        ++cyclePointer;
        if (owned(cyclePointer)) prefs().setInt("selectedcycle", cyclePointer);
        showModel();
        // Cleared so that the redraw stays silent: the fill sound belongs to a purchase, not to
        // browsing.
        cycleUpgradeinstartCalled = false;
        CycleUpgrade(cyclePointer + 1);
    }
    showArrows();
    ShowLockIcon();
}

void SelectionManager::LeftBtn() {
    if (cyclePointer > 0) {
        --cyclePointer;
        if (owned(cyclePointer)) prefs().setInt("selectedcycle", cyclePointer);
        showModel();
        cycleUpgradeinstartCalled = false;
        CycleUpgrade(cyclePointer + 1);
    }
    showArrows();
    ShowLockIcon();
}

// --- lock and unlock

void SelectionManager::ShowLockIcon() {
    const bool isOwned = owned(cyclePointer);
    setShown(lockImage, !isOwned);
    if (unlockBtn) {
        unlockBtn->gameObject().setActive(!isOwned);
        if (engine::Transform* label = unlockBtn->transform().find("Label"))
            if (auto* text = label->gameObject().getComponent<engine::ui::Text>())
                text->setText(std::to_string(unlockPrice(cyclePointer)));
    }
    setShown(service_btn, isOwned);
    setShown(race_btn, isOwned);
}

void SelectionManager::UnlockCycleModel() {
    const int price = unlockPrice(cyclePointer);
    const int cash = prefs().getInt("TotalCash");
    // Exact cash is enough: 500 against a price of 500 goes through and leaves 0.
    if (cash < price) return;
    startScript::isOnceUpdateValue = true;
    prefs().setInt("TotalCash", cash - price);
    prefs().setInt("UnlockedCycle_" + std::to_string(cyclePointer), 1);
    prefs().setInt("selectedcycle", cyclePointer);
    // Must follow the writes above, since it reads the ownership back from the profile.
    ShowLockIcon();
}

// --- upgrades

void SelectionManager::UpgrdeAcc(engine::GameObject* button) { upgradeAfterPunch(button, UpgradeTrack::acceleration); }
void SelectionManager::UpgradeBrake(engine::GameObject* button) { upgradeAfterPunch(button, UpgradeTrack::brake); }
void SelectionManager::UpgradeChain(engine::GameObject* button) { upgradeAfterPunch(button, UpgradeTrack::chain); }
void SelectionManager::UpgradeTire(engine::GameObject* button) { upgradeAfterPunch(button, UpgradeTrack::tire); }

void SelectionManager::upgradeAfterPunch(engine::GameObject* button, UpgradeTrack track) {
    // With no button there is nothing to punch, so the purchase is made at once.
    if (!button) {
        buyUpgrade(track);
        return;
    }
    // One purchase at a time: a second press during the punch would buy twice.
    if (punched_ && PanelMotion::punching(*punched_)) return;
    // One Ref serves all four tracks, because a press on any of them is refused while this button
    // is still punching.
    punched_ = button;
    // The callback runs when the punch ends, so the garage is held by Ref and tested in case it
    // has been destroyed meanwhile.
    engine::Ref<SelectionManager> self = this;
    PanelMotion::buttonFeedback(*button, engine::Ease::InElastic, [self, track] {
        if (self) self->buyUpgrade(track);
    });
}

void SelectionManager::buyUpgrade(UpgradeTrack track) {
    const int cash = prefs().getInt("TotalCash");
    const std::string key = levelKey(track, cyclePointer);
    // A track never upgraded counts as level 1, so with totalUpgrade at 4 there are three levels
    // to buy. The first costs list entry 1 and stores level 2.
    const int level = prefs().getInt(key, 1);
    if (level >= totalUpgrade) return;
    const int price = upgradePrice(track, cyclePointer, level);
    if (cash < price) return;
    startScript::isOnceUpdateValue = true;
    prefs().setInt("TotalCash", cash - price);
    prefs().setInt(key, level + 1);
    applyUpgrade(track);
    // The redraw comes after the new level is stored, and with the flag already set by an earlier
    // draw it also plays the fill sound.
    CycleUpgrade(cyclePointer + 1);
}

void SelectionManager::CycleUpgrade(int n) {
    if (cycleUpgradeinstartCalled) {
        const startScript* menu = startScript::startsCriptInstance.get();
        engine::GameObject* engineObject = engine::GameObject::find("Engine");
        auto* source = engineObject ? engineObject->getComponent<engine::AudioSource>() : nullptr;
        if (menu && source) source->playOneShot(menu->fillSoundClip);
    }
    for (UpgradeTrack t : {UpgradeTrack::acceleration, UpgradeTrack::brake, UpgradeTrack::chain, UpgradeTrack::tire})
        drawTrack(t, n - 1);
    cycleUpgradeinstartCalled = true;
}

void SelectionManager::drawTrack(UpgradeTrack track, int index) {
    // Clamping keeps the bar's fill between 0 and 1 whatever the profile holds; level 3 of 4 fills
    // it to 0.75.
    const int level = std::clamp(prefs().getInt(levelKey(track, index), 1), 0, totalUpgrade);
    // Returns a reference to the chosen argument, so the same lambda serves both the images and
    // the texts.
    const auto pick = [track](auto& acc, auto& brake, auto& chain, auto& tire) -> auto& {
        return track == UpgradeTrack::acceleration ? acc
               : track == UpgradeTrack::brake      ? brake
               : track == UpgradeTrack::chain      ? chain
                                                   : tire;
    };
    engine::Ref<engine::ui::Image>& bar = pick(accImage, brakeImage, chainImage, tireImage);
    engine::Ref<engine::ui::Text>& text = pick(accText, brakeText, chainText, tireText);
    if (bar) {
        // An earlier fill may still be running after quick browsing; left alive, it would drive
        // the same bar as the new one.
        engine::Engine::current().tweens().kill(*bar);
        engine::ui::doFillAmount(*bar, static_cast<float>(level) / static_cast<float>(totalUpgrade), kBarSeconds);
    }
    if (!text) return;
    engine::Transform* buttonT = text->transform().parent();
    // At the top level the price gives way to the full-upgrade text, the cash icon is hidden and
    // the button stops responding.
    const bool more = level < totalUpgrade;
    text->setText(more ? std::to_string(upgradePrice(track, index, level)) : kFullUpgrade);
    if (!buttonT) return;
    if (engine::Transform* cash = buttonT->find("cash")) cash->gameObject().setActive(more);
    if (auto* button = buttonT->gameObject().getComponent<engine::ui::Button>()) button->setInteractable(more);
}

}  // namespace frontend
