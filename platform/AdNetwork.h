#pragma once
// An ad network's SDK as the ad engine sees it: ask for an ad of a format, hear later whether
// it loaded or failed, show it, and hear that it closed or that its video earned a reward.
// Answers arrive from `advance`, which the engine calls on its main loop, never from inside
// `request`. On the phone each network is its vendor's SDK; on the desktop a house network
// stands in (HouseAdNetwork).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { banner, interstitial, rewarded };

struct AdNetworkAnswers {
    std::function<void(AdFormat)> loaded;
    std::function<void(AdFormat)> failed;
    std::function<void(AdFormat)> closed;
    std::function<void()> rewarded;  // a rewarded video was watched through
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// The network's id in the configuration lists (1, 4, 6).
    virtual int id() const = 0;
    virtual void setAnswers(AdNetworkAnswers answers) = 0;
    /// One-time set-up (network 4's configuration, network 6's initialisation); `done` runs
    /// once it is finished.
    virtual void configure(std::function<void()> done) = 0;
    virtual bool configured() const = 0;
    /// Asks for an ad; exactly one answer (loaded or failed) follows for a healthy network.
    virtual void request(AdFormat format) = 0;
    /// Shows the loaded ad of `format`; false when the show call failed.
    virtual bool show(AdFormat format) = 0;
    /// Drops the ad of `format`, loaded or showing.
    virtual void dispose(AdFormat format) = 0;
    /// Whether an ad of `format` is on screen now.
    virtual bool showing(AdFormat format) const = 0;
    /// What the showing ad of `format` advertises (the desktop's house ads draw it).
    virtual std::string_view creative(AdFormat format) const = 0;
    /// Moves pending answers on by `seconds` of real time.
    virtual void advance(double seconds) = 0;
};

}  // namespace platform
