/*
 * Simulates an ad network on a clock that moves only through advance. configure and request queue
 * timed answers; advance first closes full-screen ads whose time is up, then delivers the answers
 * now due through the callbacks. Showing an ad uses up its loaded slot, so another request must be
 * answered before that format can show again.
 */
#include "platform/HouseAdNetwork.h"

#include <cmath>

namespace platform {

namespace {
// What the house ads advertise: the game's own modes and bicycles.
constexpr std::array<const char*, 6> kCreatives = {
    "ELIMINATION: outlast the field, one rider drops out at a time",
    "TIME TRIAL: beat the clock on the figure-eight",
    "CHECKPOINT: keep your average up to make the podium",
    "NEW IN THE GARAGE: four bicycles, four upgrades each",
    "CAREER: race your way up, level by level",
    "SERVICE YOUR BICYCLE: a fresh chain wins races",
};
}  // namespace

HouseAdNetwork::HouseAdNetwork(int id, HouseAdSettings settings) : id_(id), settings_(settings) {}

void HouseAdNetwork::configure(std::function<void()> done) {
    // A repeated call returns here, and its done callback is neither stored nor called.
    if (configured_ || configuring_) return;
    configuring_ = true;
    configuredDone_ = std::move(done);
    // The format and fill values are placeholders: answer tests the configuration flag first and
    // returns before reading them.
    pending_.push_back({clock_ + settings_.latency, AdFormat::banner, true, true});
}

// An even spread: with a fill of 0.5 every second request loads, with 0.25 every fourth.
bool HouseAdNetwork::nextFills() {
    // With a fill of 0.5, n = 0 compares floor(0.5) with floor(0), both 0, so nothing loads; n = 1
    // compares 1 with 0 and loads. The count is shared by all formats.
    const long n = asked_++;
    return std::floor(static_cast<double>(n + 1) * settings_.fill) >
           std::floor(static_cast<double>(n) * settings_.fill);
}

void HouseAdNetwork::request(AdFormat format) {
    Slot& s = slot(format);
    ++s.requests;
    // Whether the request loads is settled now, so a later change of the fill does not touch
    // answers already queued.
    pending_.push_back({clock_ + settings_.latency, format, nextFills(), false});
}

bool HouseAdNetwork::show(AdFormat format) {
    Slot& s = slot(format);
    if (settings_.failShow || !s.loaded) return false;
    s.loaded = false;
    s.onScreen = true;
    s.shownFor = 0;
    ++s.shows;
    // Runs before show returns, with the slot already updated, so a callback that asks showing
    // sees the ad on screen.
    if (format == AdFormat::rewarded && answers_.rewarded) answers_.rewarded();
    return true;
}

void HouseAdNetwork::dispose(AdFormat format) {
    Slot& s = slot(format);
    s.loaded = false;
    s.onScreen = false;
}

bool HouseAdNetwork::showing(AdFormat format) const { return slot(format).onScreen; }

std::string_view HouseAdNetwork::creative(AdFormat format) const {
    return kCreatives[static_cast<std::size_t>(slot(format).creative) % kCreatives.size()];
}

void HouseAdNetwork::answer(const Pending& p) {
    if (p.configuration) {
        configured_ = true;
        configuring_ = false;
        if (configuredDone_) configuredDone_();
        return;
    }
    Slot& s = slot(p.format);
    if (p.fills) {
        s.loaded = true;
        // The id shifts the rotation between networks; creative() wraps the number to the list's
        // length.
        s.creative = static_cast<int>(asked_ + id_);
        if (answers_.loaded) answers_.loaded(p.format);
        return;
    }
    const int reports = settings_.doubleFailure ? 2 : 1;
    for (int i = 0; i < reports; ++i)
        if (answers_.failed) answers_.failed(p.format);
}

void HouseAdNetwork::closeTimedOut(double seconds) {
    // Banners are left out: they have no time limit and stay until dispose.
    for (AdFormat f : {AdFormat::interstitial, AdFormat::rewarded}) {
        Slot& s = slot(f);
        if (!s.onScreen) continue;
        s.shownFor += seconds;
        if (s.shownFor < settings_.showSeconds) continue;
        s.onScreen = false;
        if (answers_.closed) answers_.closed(f);
    }
}

void HouseAdNetwork::advance(double seconds) {
    clock_ += seconds;
    closeTimedOut(seconds);
    // Answers may ask again: take the due ones out before calling back.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= clock_) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // A request made inside a callback joins pending_, not this list, so it waits for a later
    // advance even with zero latency.
    for (const Pending& p : due) answer(p);
}

}  // namespace platform
