#pragma once
// The reminder that a bicycle's service is done. On the phone it is a local notification the
// host activity fires after a delay; while the boot controller's `isnotification_block` is
// set there is no host to ask, and the reminder is kept in the profile instead: its delay in
// seconds under the key "1" and the moment it was set under "Date_1" (seconds since the
// epoch, as decimal text).
#include "engine/core/Behaviour.h"
#include "platform/WallClock.h"

#include <cstdint>
#include <string>

namespace frontend {

class Notification_Handler : public engine::Behaviour {
public:
    static constexpr std::int32_t cycle_noti_ID = 1;
    static engine::Ref<Notification_Handler> instance;

    std::string game_name = "Zorvik";
    std::string notification_msg = " Cycle Service done. Let's start Race.";
    /// The delay of the last request in whole seconds (0 once cancelled or fired).
    int get_previous_time = 0;
    /// When the game was last played ("last_time_play").
    platform::WallClock::TimePoint LastTime{};

    /// Publishes itself and reads (or first stores) "last_time_play".
    void awake() override;
    void onDestroy() override;

    /// Asks for reminder `id` in `seconds`, replacing a pending one.
    void NotificationCalling(std::int32_t id, float seconds);
    /// Removes reminder `id` if it is pending.
    void stop_notification(std::int32_t id);
    /// Refreshes `get_previous_time` from the pending reminder, then stores the play time.
    void check_time();
    void CallBackTimer();
    void save_time();

private:
    void hostCall(bool setUp, std::int32_t id, std::int64_t seconds) const;
    void callBackFromProfile();
};

}  // namespace frontend
