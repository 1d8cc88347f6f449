/*
 * Keeps one input snapshot per frame number; changing the source voids it, so the next call reads
 * again even within the same frame.
 */
#include "bike/PlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace bike {

const InputSnapshot& PlayerInput::snapshot() {
    const std::uint64_t frame = engine::Time::frameCount();
    if (frame != readInFrame_) {
        readInFrame_ = frame;
        if (source_) source_->readInput(snapshot_);
        else readEngineInput(engine::Engine::current().input(), snapshot_);
    }
    return snapshot_;
}

void PlayerInput::plug(InputSource& source) {
    source_ = &source;
    readInFrame_ = UINT64_MAX;  // the new source speaks from this frame on
}

void PlayerInput::unplug(InputSource& source) {
    // A source already replaced by another must not cut off its successor.
    if (source_ != &source) return;
    source_ = nullptr;
    readInFrame_ = UINT64_MAX;
}

}  // namespace bike
