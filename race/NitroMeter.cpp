/*
 * Copies the nitro fill and the boost count to the HUD on each update. The two halves are
 * independent: missing references in one leave the other working.
 */
#include "race/NitroMeter.h"

#include "bike/ClickScript.h"
#include "bike/Power_Player.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace race {

void NitroMeter::update() {
    showFill();
    showStoredBoosts();
}

void NitroMeter::showFill() {
    if (!nitro || !ring) return;
    const float fill = nitro->clickMeterFill;
    ring->setFillAmount(fill);
    ring->setColor(fill < lowFill ? lowColor : color);
}

void NitroMeter::showStoredBoosts() {
    if (!boosts || !badge) return;
    const int count = boosts->Boost_count;
    const bool show = count > 0;
    if (badge->activeSelf() != show) badge->setActive(show);
    // Text is rebuilt only for a new count. Counts 2, 0, 2 write once, as the hidden badge keeps
    // its text.
    if (show && count != shownCount_ && badgeCount) {
        badgeCount->setText(std::to_string(count));
        shownCount_ = count;
    }
}

}  // namespace race
