/*
 * Runs the pick-up effects as coroutines, together with the HUD changes that go with them. The
 * public methods pass the rider on as a Ref, which each routine tests after its waits because the
 * rider may be destroyed meanwhile. Sprint and slow-down count the rider's shared timers down
 * frame by frame; bonus and boost change the player's totals when called and return a routine that
 * only shows them later. The HUD timers and bars belong to Power_Ups and move for the player
 * alone.
 */
#include "bike/Power_Player.h"

#include "bike/Power_Ups.h"
#include "bike/SoundManager.h"
#include "bike/keyboardControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bike {

namespace {
using engine::Ref;
using engine::Routine;

// Null while no SoundManager is registered, so callers test the result.
SoundManager* sounds() { return SoundManager::instance.get(); }

void showHud(const Ref<engine::GameObject>& shownObject, bool shown) {
    if (shownObject && shownObject->activeSelf() != shown) shownObject->setActive(shown);
}

void fill(const Ref<engine::ui::Image>& bar, float left, float duration) {
    // A zero duration empties the bar instead of dividing by zero.
    if (bar) bar->setFillAmount(duration > 0.f ? left / duration : 0.f);
}

Power_Ups* track() { return Power_Ups::instance.get(); }

// The counter's display step: what the player sees of a bonus or a boost 1.2 s after it.
void showBonus(Power_Player& rider) {
    if (rider.Bonus_text) rider.Bonus_text->setText(std::to_string(rider.Bonus_amount));
}

void showBoosts(Power_Player& rider) {
    if (!rider.Booster) return;
    rider.Booster->setActive(true);
    if (engine::Transform* t = rider.Booster->transform().find("boost_text"))
        if (auto* text = t->gameObject().getComponent<engine::ui::Text>())
            text->setText(std::to_string(rider.Boost_count));
}

Routine sprint(Ref<Power_Player> rider, float duration) {
    float factor = Power_Player::opponentSprintPush;
    rider->is_sprint = true;
    co_await engine::seconds(Power_Player::sprintDelay);
    if (!rider) co_return;
    const bool player = rider->isPlayer();
    if (player) {
        factor = Power_Player::playerSprintPush;
        if (Power_Ups* t = track()) showHud(t->Sprint_timer, true);
        if (SoundManager* s = sounds()) s->sprint_sound();
    }
    // Set after the delay and shared by the rider's sprints. With two running at 0.02 s a frame,
    // 0.04 s goes per frame, so 2 s left lasts about 1 s.
    rider->time_sprint = duration;
    Ref<engine::Rigidbody> body = rider->getComponent<engine::Rigidbody>();
    while (rider && rider->time_sprint > 0.f) {
        // The push scales with this frame's length: at 0.02 s the player gets 150 × 0.02 = 3 m/s²,
        // an opponent 2.
        const float dt = engine::Time::deltaTime();
        rider->time_sprint -= dt;
        if (player)
            if (Power_Ups* t = track()) fill(t->Sprint_bar, rider->time_sprint, duration);
        // Reverse held holds the push back; the time still runs.
        if (!keyboardControls::is_reverse && body)
            body->addRelativeForce({0.f, 0.f, factor * dt}, engine::ForceMode::Acceleration);
        co_await engine::nextFrame();
    }
    if (!rider) co_return;
    if (player)
        if (Power_Ups* t = track()) showHud(t->Sprint_timer, false);
    rider->is_sprint = false;
}

Routine slow(Ref<Power_Player> rider, float duration) {
    const bool player = rider->isPlayer();
    // Decided once, so the end restores the torque only if the beginning reduced it. Without both
    // functions the flag, timer and bar still run.
    const bool slowed = rider->legsPower && rider->setLegsPower;
    const float remembered = slowed ? rider->legsPower() : 0.f;
    // The torque drops before the delay, so the rider stays slowed for about 0.1 s longer than
    // `duration`. A torque of 80 becomes 20, then 80 again.
    if (slowed) rider->setLegsPower(remembered * Power_Player::slowFactor);
    if (player)
        if (Power_Ups* t = track()) showHud(t->Slow_timer, true);
    rider->is_slow = true;
    co_await engine::seconds(Power_Player::sprintDelay);
    if (!rider) co_return;
    rider->time_slow = duration;
    while (rider && rider->time_slow > 0.f) {
        rider->time_slow -= engine::Time::deltaTime();
        if (player)
            if (Power_Ups* t = track()) fill(t->Slow_bar, rider->time_slow, duration);
        co_await engine::nextFrame();
    }
    if (!rider) co_return;
    rider->is_slow = false;
    if (slowed) rider->setLegsPower(remembered);
    if (player)
        if (Power_Ups* t = track()) showHud(t->Slow_timer, false);
}

// The player's counters sound at once, then show (with a second sound) a little later.
Routine countUp(Ref<Power_Player> rider, void (*show)(Power_Player&)) {
    co_await engine::seconds(Power_Player::counterAnimationDelay);
    if (SoundManager* s = sounds()) s->Power_Add_Animation_sound();
    co_await engine::seconds(Power_Player::counterShowDelay);
    // Only the read-out needs the rider; the first sound plays even if it has gone by then.
    if (!rider) co_return;
    show(*rider);
    if (SoundManager* s = sounds()) s->Power_Add_sound();
}

// An opponent's counters (if it had any on screen) show after a frame and 0.8 s.
Routine showLater(Ref<Power_Player> rider, void (*show)(Power_Player&)) {
    co_await engine::nextFrame();
    co_await engine::seconds(Power_Player::counterShowDelay);
    if (rider) show(*rider);
}

// Not a coroutine itself: the cash is added as soon as this is called, and the returned routine
// only updates the text. A total of 200 is 300 at once, though the HUD shows it 1.2 s later. An
// opponent's total stays as it is.
Routine bonus(Ref<Power_Player> rider) {
    if (!rider->isPlayer()) return showLater(rider, showBonus);
    rider->Bonus_amount += Power_Player::bonusCash;
    return countUp(rider, showBonus);
}

// Like bonus, this acts during the call: the count rises, or the opponent's sprint starts, before
// the returned routine runs.
Routine boost(Ref<Power_Player> rider, float duration) {
    if (rider->isPlayer()) {
        rider->Boost_count += 1;
        return countUp(rider, showBoosts);
    }
    // Opponents have no nitro: the boost is a sprint, run by the opponent itself.
    rider->startRoutine(rider->sprint_power_time(duration), "sprint");
    // Captures nothing, so it converts to the plain function pointer that showLater takes.
    return showLater(rider, [](Power_Player& r) {
        if (r.Booster) showBoosts(r);
    });
}
}  // namespace

bool Power_Player::isPlayer() const { return gameObject().compareTag("Player"); }

Routine Power_Player::sprint_power_time(float duration) { return sprint(this, duration); }
Routine Power_Player::slow_power_time(float duration) { return slow(this, duration); }
Routine Power_Player::Boost_power_time(float duration) { return boost(this, duration); }
Routine Power_Player::Bonus_power_time() { return bonus(this); }

// These routines are made only for their frames and must not be started: sprint and slow use the
// rider before testing it, and here it is null. Bonus and boost need no entry, since they return a
// countUp or showLater. One showBonus entry also serves showBoosts, as the function is just an
// argument.
void Power_Player::holdEffectFrames(std::vector<Routine>& held, int count) {
    for (int i = 0; i < count; ++i) {
        held.push_back(sprint(nullptr, 0.f));
        held.push_back(slow(nullptr, 0.f));
        held.push_back(countUp(nullptr, showBonus));
        held.push_back(showLater(nullptr, showBonus));
    }
}

}  // namespace bike
