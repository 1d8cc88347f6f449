#pragma once
// A timeline of tweens and callbacks, itself a tween (delay, loops, callbacks, kill).
// append() places a tween at the current end of the timeline, join() alongside the last
// one appended, insert() at a given time; callbacks and intervals go on the same timeline.
// Added tweens belong to the sequence from then on and run on its time base. A sequence
// takes additions only until it starts advancing.
//
// A tween inside whose target is destroyed drops out quietly; the rest of the timeline goes
// on. Give the sequence a target of its own to have all of it die with that object.
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Sequence final : public Tween {
public:
    Sequence(TweenManager& manager, Ref<Object> target);
    ~Sequence() override;

    /// Adds `t` at the end of the timeline.
    Sequence& append(Tween& t);
    /// Adds `t` to start together with the item appended or joined last.
    Sequence& join(Tween& t);
    /// Adds `t` at `atSeconds` from the sequence's start.
    Sequence& insert(float atSeconds, Tween& t);
    /// Calls `fn` when the timeline reaches its current end.
    Sequence& appendCallback(std::function<void()> fn);
    /// Calls `fn` when the timeline reaches `atSeconds`.
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);
    /// Adds `seconds` of nothing at the end.
    Sequence& appendInterval(float seconds);

    // The tween setup, returning the sequence for chaining.
    Sequence& setDelay(float seconds);
    Sequence& setLoops(int loops);
    Sequence& setUpdate(bool unscaled);
    Sequence& onUpdate(std::function<void()> fn);
    Sequence& onComplete(std::function<void()> fn);

    /// Length of one pass of the timeline, in s.
    float timelineLength() const { return static_cast<float>(length_); }
    bool targets(const Object& obj) const override;

protected:
    void advanceTo(double local) override;
    void jumpToEnd() override;
    void rewind() override;

private:
    struct Item {
        std::unique_ptr<Tween> tween;  // or a callback:
        std::function<void()> callback;
        double at = 0;  // s from the timeline's start
        bool fired = false;
    };
    bool canAdd(const Tween* t, const char* what) const;
    void place(double at, Tween& t);
    void placeCallback(double at, std::function<void()> fn);
    void addItem(Item item);
    /// Brings every item to timeline position `pos`; false when a callback killed the sequence.
    bool playItemsTo(double pos);
    void rewindItems();
    static bool usable(Tween& t);

    TweenManager& manager_;
    std::vector<Item> items_;  // ordered by start time, then by order of addition
    double length_ = 0;
    double lastAt_ = 0;  // where the last appended item starts (join's anchor)
    long loop_ = 0;      // the pass being played
};

}  // namespace engine
