/*
 * Formats the player's place, laps and speed and puts them into the HUD's texts. refresh applies
 * the HUD variant's rules, then calls the three writers, which can also be used alone. Laps and
 * speed pass through write, while places come straight from a constant table. Nothing is
 * remembered between calls: the place is read from RaceController and the end of the race from
 * RaceStatus.
 */
#include "race/RaceReadouts.h"

#include "engine/ui/Text.h"
#include "race/RaceStatus.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace race {

namespace {
constexpr std::array<std::string_view, 9> kPlaces{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};

// snprintf reports an encoding error as a negative count; testing n > 0 first keeps that from
// turning into a huge size_t.
void write(const engine::Ref<engine::ui::Text>& text, const char* buf, int n) {
    if (text && n > 0) text->setText(std::string_view(buf, static_cast<std::size_t>(n)));
}
}  // namespace

void RaceReadouts::refresh(const racemodel::HudVariant& hud, const Texts& texts, const racemodel::Car* player,
                           int targetLaps, float speed, bool clockRunning) {
    if (hud.freezesWhenOver && RaceStatus::over()) return;
    writePosition(texts.position, racemodel::RaceController::playerCyclePos);
    // The place is already written by now, since it comes from a static and needs no car. Without
    // a player the lap and speed texts keep what they last showed.
    if (!player) return;
    writeLaps(texts.laps, player->currentLap, targetLaps, hud.laps);
    if (clockRunning || !hud.speedWhileClockRuns) writeSpeed(texts.speed, speed);
}

std::string_view RaceReadouts::positionText(int place) {
    if (place < 1 || place > static_cast<int>(kPlaces.size())) return {};
    return kPlaces[static_cast<std::size_t>(place - 1)];
}

void RaceReadouts::writePosition(const engine::Ref<engine::ui::Text>& text, int place) {
    const std::string_view s = positionText(place);
    if (text && !s.empty()) text->setText(s);
}

void RaceReadouts::writeLaps(const engine::Ref<engine::ui::Text>& text, int completed, int target, LapStyle style) {
    // The longest lap text is two 11-character ints around " / ", 25 characters, so it fits with
    // its terminator.
    char buf[32];
    int n = 0;
    // n stays 0 for a style outside these cases, and write then leaves the text alone.
    switch (style) {
    case LapStyle::Slash: n = std::snprintf(buf, sizeof buf, "%d/%d", completed, target); break;
    case LapStyle::SpacedSlash: n = std::snprintf(buf, sizeof buf, "%d / %d", completed, target); break;
    case LapStyle::OfTwenty: n = std::snprintf(buf, sizeof buf, "%d/20", completed); break;
    }
    write(text, buf, n);
}

void RaceReadouts::writeSpeed(const engine::Ref<engine::ui::Text>& text, float speed) {
    // "F0": the nearest whole number, halves away from zero; a speed is never so large
    // that it leaves int's range on screen.
    const double whole = std::isfinite(speed) ? std::round(static_cast<double>(speed)) : 0.0;
    char buf[32];
    // A speed of -0.3 rounds to negative zero, which would print as "-0"; it compares equal to 0.0
    // and is replaced by the positive one.
    write(text, buf, std::snprintf(buf, sizeof buf, "%.0f MPH", whole == 0.0 ? 0.0 : whole));
}

std::string_view RaceReadouts::ordinalSuffix(int place) {
    switch (place) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string RaceReadouts::rankEntry(std::string_view name, int place) {
    std::string s(name);
    s += " Rank ";
    s += std::to_string(place);
    s += ordinalSuffix(place);
    return s;
}

}  // namespace race
