#pragma once
// The garage's controller on the menu's garage panel. It shows one bicycle of the CycleList at
// a time on a turntable, lets the player browse them with the two arrows, unlock a locked one
// with cash, and buy upgrades on four tracks (acceleration, brake, chain, tire) for the one on
// show.
//
// Ownership, levels and stats live in the profile: "UnlockedCycle_" + index (0-based) says a
// bicycle is owned, "Upgrade_<Track>_Cycle_" + (index + 1) holds a track's level (1..4), and
// "LegPower", "BrakePower" and "MaxSpeed" are the rider's stats, one set for every bicycle.
// Browsing onto an owned bicycle selects it ("selectedcycle"); a locked one shows its lock and
// price and hides the service and race buttons, so the last owned bicycle shown stays the
// one raced. Prices come from the profile store component's economy tables: entry L of a
// track's list is the price of going from level L to L + 1.
//
// Each time the garage becomes active it reloads the in-memory rider stats from the profile
// (dropping any wear a race start took off them), so a race reached through it rides on the
// stored stats; the menu's start does the same for a race reached without it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace frontend {

class CycleList;

/// The four upgrade tracks, in the garage's order.
enum class UpgradeTrack { acceleration, brake, chain, tire };

class SelectionManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> toParent;  // the turntable the model on show stands on
    float rotateSpeed = 30.f;                  // degrees per second
    engine::Ref<CycleList> listOfCycles;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<engine::ui::Image> accImage, brakeImage, chainImage, tireImage;
    engine::Ref<engine::ui::Text> accText, brakeText, chainText, tireText;  // each a child of its track's button
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::ui::Button> unlockBtn;  // its child text "Label" shows the price
    engine::Ref<engine::GameObject> service_btn, race_btn;
    engine::Ref<engine::GameObject> rightButtonImage, leftButtonImage;  // children "Image" and "Image (1)"
    /// Shown while the garage is, hidden with it: the turntable's stage and camera.
    engine::Ref<engine::GameObject> stage;
    /// The menu's backdrop images, hidden while the stage shows through.
    std::vector<engine::Ref<engine::GameObject>> backdrop;
    int totalUpgrade = 4;
    int cyclePointer = 0;
    engine::Ref<engine::GameObject> childObject;
    bool cycleUpgradeinstartCalled = false;

    static constexpr float kBarSeconds = 0.25f;
    static constexpr float kStatStep = 2.f;    // "LegPower" and "BrakePower" an upgrade
    static constexpr float kSpeedStep = 0.1f;  // "MaxSpeed" an upgrade
    static inline const std::string kFullUpgrade = "Full Upgrade";

    /// The garage now in the menu; null elsewhere.
    static engine::Ref<SelectionManager> selectionManager;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    // The garage's buttons; automation presses them by these names.
    void RightBtn();
    void LeftBtn();
    void UnlockCycleModel();
    void UpgrdeAcc(engine::GameObject* button);
    void UpgradeBrake(engine::GameObject* button);
    void UpgradeChain(engine::GameObject* button);
    void UpgradeTire(engine::GameObject* button);

    /// Redraws the four bars and prices of bicycle `n` (1-based).
    void CycleUpgrade(int n);
    /// Redraws the lock, the unlock button and the service and race buttons.
    void ShowLockIcon();

    /// The profile key of `track`'s level on bicycle `index` (0-based).
    static std::string levelKey(UpgradeTrack track, int index);
    /// The in-memory rider stats taken afresh from the profile.
    static void reloadRiderStats();
    /// Buys one level of `track` on the bicycle on show, when the cash covers it (no punch).
    void buyUpgrade(UpgradeTrack track);

private:
    void upgradeAfterPunch(engine::GameObject* button, UpgradeTrack track);
    void showModel();
    void showArrows();
    void drawTrack(UpgradeTrack track, int index);
    int lastIndex() const;
    void showStage(bool on);

    engine::Ref<engine::GameObject> punched_;
};

}  // namespace frontend
