/*
 * Keeps the end of a service in the profile as local wall-clock text and derives the time left
 * from it. Because an end is stored rather than a remaining time, the countdown goes on while the
 * game is closed. toText and fromText must change together, as what one writes the other has to
 * accept.
 */
#include "frontend/ServiceTime.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace frontend {

namespace {
using platform::WallClock;
using Clock = std::chrono::system_clock;
}  // namespace

std::string ServiceTime::toText(WallClock::TimePoint t) {
    const std::time_t secs = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<WallClock::TimePoint> ServiceTime::fromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return {};
    // %n gives the characters read and is not counted among the six results; a trailing "Z" leaves
    // 19 read out of 20 and is refused.
    if (used != static_cast<int>(text.size())) return {};
    // Day 31 passes for every month, and mktime carries it over into the next month where needed.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970) return {};
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    local.tm_isdst = -1;  // the clock of that day decides
    const std::time_t secs = std::mktime(&local);
    if (secs == static_cast<std::time_t>(-1)) return {};
    return Clock::from_time_t(secs);
}

std::optional<WallClock::TimePoint> ServiceTime::storedEnd() {
    const engine::Prefs& prefs = engine::prefs();
    // A missing key is the ordinary case of no service and stays silent; only unreadable text is
    // logged.
    if (!prefs.hasKey(kKey)) return {};
    const std::string stored = prefs.getString(kKey);
    auto end = fromText(stored);
    if (!end) engine::logf("service: the stored end \"{}\" is not a time; no service runs", stored);
    return end;
}

void ServiceTime::storeEndIn(float seconds) {
    // The cast drops the fraction, so 90.9 becomes 90 s.
    const auto end = WallClock::current().now() + std::chrono::seconds(static_cast<long long>(seconds));
    engine::prefs().setString(kKey, toText(end));
}

// Gives 0 without a usable end and a negative number once the end has passed, which countdown()
// shows as "0:00".
float ServiceTime::secondsLeft() {
    const auto end = storedEnd();
    if (!end) return 0.f;
    return std::chrono::duration<float>(*end - WallClock::current().now()).count();
}

std::string ServiceTime::countdown(float seconds) {
    const float t = std::max(seconds, 0.f);
    const int minutes = static_cast<int>(std::floor(t / 60.f));
    // Both parts round down: 125.7 s gives 2 minutes and 5 seconds, shown as "2:05".
    const int rest = static_cast<int>(std::floor(t - 60.f * static_cast<float>(minutes)));
    return fmt::format("{}:{:02}", minutes, rest);
}

}  // namespace frontend
