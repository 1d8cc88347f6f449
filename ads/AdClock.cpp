/*
 * Keeps named one-shot callbacks in a vector and fires them from `advance` once the summed time
 * reaches their due moment.
 */
#include "ads/AdClock.h"

#include <algorithm>

namespace ads {

void AdClock::after(const std::string& name, double seconds, std::function<void()> fn) {
    calls_.push_back({name, now_ + seconds, std::move(fn)});
}

void AdClock::cancel(const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) { return c.name == name; });
}

bool AdClock::pending(const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; });
}

void AdClock::advance(double seconds) {
    now_ += seconds;
    while (true) {
        auto due = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.at <= now_; });
        if (due == calls_.end()) return;
        // Moved out and erased before the call, because `fn` may add or cancel entries and so
        // invalidate `due`.
        auto fn = std::move(due->fn);
        calls_.erase(due);
        fn();
    }
}

}  // namespace ads
