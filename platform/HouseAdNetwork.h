#pragma once
// A house-ad network: the desktop's stand-in for an ad SDK. Its ads advertise the game's own
// modes and bicycles and "load" from what the game ships. How often it fills, how long an
// answer takes and whether it fails are settings, so every failover path can be run: a test
// or a script tells it to fail, to answer late, or (like one vendor's SDK) to report one
// failure twice. Full-screen ads close by themselves after `showSeconds`; a rewarded video
// earns its reward the moment it is shown.
#include "platform/AdNetwork.h"

#include <array>
#include <vector>

namespace platform {

struct HouseAdSettings {
    double fill = 1.0;           // share of requests that load (0 never, 1 always)
    double latency = 0.5;        // seconds from request to answer
    bool failShow = false;       // the show call fails
    bool doubleFailure = false;  // a failed request is reported twice
    double showSeconds = 3.0;    // a full-screen ad's time on screen
};

class HouseAdNetwork : public AdNetwork {
public:
    explicit HouseAdNetwork(int id, HouseAdSettings settings = {});

    int id() const override { return id_; }
    void setAnswers(AdNetworkAnswers answers) override { answers_ = std::move(answers); }
    void configure(std::function<void()> done) override;
    bool configured() const override { return configured_; }
    void request(AdFormat format) override;
    bool show(AdFormat format) override;
    void dispose(AdFormat format) override;
    bool showing(AdFormat format) const override;
    std::string_view creative(AdFormat format) const override;
    void advance(double seconds) override;

    HouseAdSettings& settings() { return settings_; }
    int requests(AdFormat format) const { return slot(format).requests; }
    int shows(AdFormat format) const { return slot(format).shows; }

private:
    struct Slot {
        bool loaded = false;
        bool onScreen = false;
        double shownFor = 0;
        int requests = 0;
        int shows = 0;
        int creative = 0;
    };
    struct Pending {
        double due;
        AdFormat format;
        bool fills;
        bool configuration;
    };
    Slot& slot(AdFormat f) { return slots_[static_cast<int>(f)]; }
    const Slot& slot(AdFormat f) const { return slots_[static_cast<int>(f)]; }
    bool nextFills();
    void answer(const Pending& p);
    void closeTimedOut(double seconds);

    int id_;
    HouseAdSettings settings_;
    AdNetworkAnswers answers_;
    std::function<void()> configuredDone_;
    bool configured_ = false;
    bool configuring_ = false;
    double clock_ = 0;
    long asked_ = 0;  // requests so far, for the fill pattern
    std::array<Slot, 3> slots_{};
    std::vector<Pending> pending_;
};

}  // namespace platform
