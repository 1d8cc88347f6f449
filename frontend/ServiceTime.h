#pragma once
// The end of the running service, kept in the profile as "Service_Time": local date and time
// in ISO 8601 ("2026-12-24T04:05:00"), written and read the same way whatever the locale. A
// stored value that does not read as such a time counts as no running service (one log line).
#include "platform/WallClock.h"

#include <optional>
#include <string>

namespace frontend {

class ServiceTime {
public:
    static constexpr const char* kKey = "Service_Time";

    /// `t` as local ISO 8601 text, to the second.
    static std::string toText(platform::WallClock::TimePoint t);
    /// The local time `text` names, or nothing when it is not "YYYY-MM-DDTHH:MM:SS".
    static std::optional<platform::WallClock::TimePoint> fromText(const std::string& text);

    /// The stored end of the running service; nothing when none runs (or the value is unreadable).
    static std::optional<platform::WallClock::TimePoint> storedEnd();
    /// Stores `seconds` from now as the end of the running service.
    static void storeEndIn(float seconds);
    /// Seconds from now to the stored end (negative once it passed; 0 when none runs).
    static float secondsLeft();

    /// The countdown's text: whole minutes (past 59 too), then the seconds within the minute
    /// on two digits (3725 s shows "62:05").
    static std::string countdown(float seconds);
};

}  // namespace frontend
