#pragma once
// The ad engine's timed calls, on real (unscaled) time: a banner retry or a video's timed
// check still fires while a paused race holds the game's clock at a standstill.
#include <functional>
#include <string>
#include <vector>

namespace ads {

class AdClock {
public:
    /// Calls `fn` `seconds` from now, under `name`.
    void after(const std::string& name, double seconds, std::function<void()> fn);
    void cancel(const std::string& name);
    bool pending(const std::string& name) const;
    /// Moves on by `seconds` and fires what fell due (a call made while firing waits its turn).
    void advance(double seconds);
    double now() const { return now_; }

private:
    struct Call {
        std::string name;
        double at;
        std::function<void()> fn;
    };
    double now_ = 0;
    std::vector<Call> calls_;
};

}  // namespace ads
