/*
 * Works out a state's length, which the controller uses for its phase and end test, and adds
 * states to a layer.
 */
#include "engine/animation/AnimatorLayer.h"

namespace engine {

float AnimatorState::length() const {
    // The clip wins if a tree is set as well.
    if (clip) return clip->length();
    if (tree && !tree->children().empty()) return tree->children().front().clip->length();
    return 0.f;
}

AnimatorState& AnimatorLayer::add(std::string stateName) {
    states.push_back({});
    states.back().name = std::move(stateName);
    // Valid only until the next add(), which may move the states.
    return states.back();
}

}  // namespace engine
