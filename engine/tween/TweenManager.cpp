/*
 * Holds the top-level tweens in one list and drives them frame by frame. add() stamps a new tween
 * with the current frame, advance() passes over those stamped with the frame in progress and gives
 * the others their summed time, and compact() then frees the ended ones. Callbacks run during the
 * walk may add, kill or release tweens, so advance() goes by index and nothing is erased until it
 * is done.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() { tweens_.reserve(256); }

TweenManager::~TweenManager() = default;

Sequence& TweenManager::sequence(Ref<Object> target) {
    return static_cast<Sequence&>(add(std::make_unique<Sequence>(*this, std::move(target))));
}

Tween& TweenManager::add(std::unique_ptr<Tween> t) {
    t->createdFrame_ = currentFrame();
    tweens_.push_back(std::move(t));
    // Refers to the tween itself, not to its slot, so it stays good when the vector grows.
    return *tweens_.back();
}

Tween& TweenManager::refused(const char* what) {
    logf("tween {}: refused, a getter and a setter are needed", what);
    Tween& t = add(std::make_unique<Tween>(nullptr, nullptr, 0.f));
    // Killed at once, it can still take the caller's chained setup but never runs, and a later
    // compaction frees it.
    t.kill();
    return t;
}

std::uint64_t TweenManager::currentFrame() const {
    return Engine::exists() ? Engine::current().timeState().frameCount : ownFrames_;
}

void TweenManager::advance(float dt, float unscaledDt) {
    // Raised before the frame is read: with no engine, a tween made between two calls carries the
    // lower number and runs in the second, while one made by a callback carries the new number and
    // waits.
    ++ownFrames_;
    const std::uint64_t frame = currentFrame();
    walking_ = true;
    // Tweens made by callbacks during this walk land past `count` and wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || !t->isActive() || t->createdFrame_ == frame) continue;
        if (t->targetLost()) {
            // isActive() does not look at the target, so without this mark compact() would keep
            // the dead tween in the list.
            t->killed_ = true;
            continue;
        }
        t->firstAdvanced_ = true;
        t->elapsed_ += t->unscaled_ ? unscaledDt : dt;
        t->advanceTo(t->elapsed_);
    }
    walking_ = false;
    compact();
}

void TweenManager::compact() {
    // Erasing in mid-walk would shift the slots under advance()'s index and could free the very
    // tween whose callback is running.
    if (walking_) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || !t->isActive(); });
}

void TweenManager::killAll() {
    // Only sets flags, so it also works from a callback: advance() then skips the remaining tweens
    // as inactive and compacts after the walk.
    for (auto& t : tweens_)
        if (t) t->killed_ = true;
    compact();
}

int TweenManager::kill(const Object& target, bool complete) {
    int stopped = 0;
    const std::size_t count = tweens_.size();  // completing may make new tweens; leave those be
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || !t->isActive() || !t->targets(target)) continue;
        t->kill(complete);
        ++stopped;
    }
    compact();
    return stopped;
}

bool TweenManager::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t && t->isActive() && !t->targetLost() && t->targets(target); });
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return t && t->isActive() && !t->targetLost(); }));
}

void TweenManager::reserve(std::size_t count) {
    // A tween takes three blocks: its own, its track's (one kind or another) and its life
    // token's (an Anchor with a shared_ptr's counts).
    constexpr std::size_t kLifeToken = 32;
    FreeBlocks::reserve(sizeof(Tween), count);
    FreeBlocks::reserve(kLifeToken, count);
    // Any mix of tracks may come, so each of the eight types is asked for in full: reserve(100)
    // requests 100 blocks for each.
    for (std::size_t track : {sizeof(ValueTrack<float>), sizeof(ValueTrack<glm::vec2>), sizeof(ValueTrack<glm::vec3>),
                              sizeof(ValueTrack<glm::vec4>), sizeof(PunchTrack<float>), sizeof(PunchTrack<glm::vec2>),
                              sizeof(PunchTrack<glm::vec3>), sizeof(PunchTrack<glm::vec4>)})
        FreeBlocks::reserve(track, count);
}

std::unique_ptr<Tween> TweenManager::release(Tween& t) {
    for (auto& slot : tweens_)
        if (slot.get() == &t) return std::move(slot);  // the empty slot goes at the next compaction
    return nullptr;
}

}  // namespace engine
