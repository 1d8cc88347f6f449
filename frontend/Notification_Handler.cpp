/*
 * Keeps a delayed reminder in one of two places, chosen at each call by blocked(): the profile
 * when it is true, the host activity when it is false. NotificationCalling records the delay,
 * check_time later works out what is left, and get_previous_time holds the result in whole
 * seconds. In the profile nothing fires by itself; a reminder there ends when a check finds its
 * time has passed, or when it is stopped.
 */
#include "frontend/Notification_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "platform/HostActivity.h"
#include "shell/tarnwell_engine.h"

#include <charconv>
#include <chrono>

namespace frontend {

engine::Ref<Notification_Handler> Notification_Handler::instance;

namespace {
using platform::WallClock;

// Initialised for its side effect: a process reset then clears the static instance, which would
// otherwise outlive the run.
const bool registered = engine::registerProcessReset([] { Notification_Handler::instance.reset(); });

constexpr const char* kLastPlay = "last_time_play";

std::int64_t epochSeconds(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::int64_t decimal(const std::string& s) {
    std::int64_t v = 0;
    // from_chars leaves v alone when it finds no number or one too large, so such text reads as 0;
    // "12ab" gives 12.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string idKey(std::int32_t id) { return std::to_string(id); }
std::string dateKey(std::int32_t id) { return "Date_" + std::to_string(id); }

bool blocked() { return shell::tarnwell_engine::isnotification_block; }
}  // namespace

void Notification_Handler::awake() {
    instance = this;
    engine::Prefs& prefs = engine::prefs();
    if (prefs.hasKey(kLastPlay)) {
        // LastTime keeps the moment stored before this awake, since save_time rewrites the
        // preference but not the field.
        LastTime = WallClock::TimePoint(std::chrono::seconds(decimal(prefs.getString(kLastPlay))));
        return;
    }
    LastTime = WallClock::current().now();
    prefs.setString(kLastPlay, std::to_string(epochSeconds(LastTime)));
}

void Notification_Handler::onDestroy() {
    // Only the published handler clears instance, so destroying an older one leaves a newer one in
    // place.
    if (instance.get() == this) instance.reset();
}

void Notification_Handler::hostCall(bool setUp, std::int32_t id, std::int64_t seconds) const {
    platform::NotificationArgs args;
    args.title = game_name;
    args.message = notification_msg;
    args.delaySeconds = seconds;
    args.id = id;
    if (setUp) platform::HostActivity::ctx().setupNotification(args);
    else platform::HostActivity::ctx().cancleNotification(args);
}

void Notification_Handler::NotificationCalling(std::int32_t id, float seconds) {
    // The fraction is dropped, so 90.7 becomes 90, and both paths below use that whole number.
    get_previous_time = static_cast<int>(seconds);
    if (blocked()) {
        engine::prefs().setString(idKey(id), std::to_string(get_previous_time));
        engine::prefs().setString(dateKey(id), std::to_string(epochSeconds(WallClock::current().now())));
        return;
    }
    // The cancel goes first because both calls carry the same id; afterwards it would aim at the
    // reminder just set.
    hostCall(false, id, get_previous_time);
    hostCall(true, id, get_previous_time);
}

void Notification_Handler::stop_notification(std::int32_t id) {
    get_previous_time = 0;
    if (blocked()) {
        engine::prefs().deleteKey(idKey(id));
        engine::prefs().deleteKey(dateKey(id));
        return;
    }
    hostCall(false, id, 0);
}

void Notification_Handler::check_time() {
    CallBackTimer();
    save_time();
}

void Notification_Handler::CallBackTimer() {
    if (blocked()) {
        callBackFromProfile();
        return;
    }
    const std::int64_t left = decimal(platform::HostActivity::ctx().getCallBackOfNotification(cycle_noti_ID));
    // Zero, negative or unreadable text from the host counts as over, and stopping also sets
    // get_previous_time to 0.
    if (left <= 0) stop_notification(cycle_noti_ID);
    else get_previous_time = static_cast<int>(left);
}

void Notification_Handler::callBackFromProfile() {
    engine::Prefs& prefs = engine::prefs();
    const std::int64_t seconds = decimal(prefs.getString(idKey(cycle_noti_ID)));
    const std::int64_t set = decimal(prefs.getString(dateKey(cycle_noti_ID)));
    // A delay of 3600 set 1000 s ago leaves 2600. At exactly 3600 s elapsed the reminder is over
    // and both keys are removed.
    const std::int64_t elapsed = epochSeconds(WallClock::current().now()) - set;
    if (elapsed < seconds) {
        get_previous_time = static_cast<int>(seconds - elapsed);
        return;
    }
    get_previous_time = 0;
    prefs.deleteKey(idKey(cycle_noti_ID));
    prefs.deleteKey(dateKey(cycle_noti_ID));
}

void Notification_Handler::save_time() {
    engine::prefs().setString(kLastPlay, std::to_string(epochSeconds(WallClock::current().now())));
}

}  // namespace frontend
