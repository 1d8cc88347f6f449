#pragma once
// One layer of an animation controller: its states (each a clip or a blend tree), which of
// them plays, its weight over the layers below and the bones it may move (its mask).
#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendTree1D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // either a clip ...
    std::shared_ptr<const BlendTree1D> tree;    // ... or a blend tree (of one clip length: the first child's)
    float speed = 1.f;                          // × the controller's playback speed
    /// A float parameter that sets the state's normalised time (0..1, wrapped) in place of
    /// the clock: a motion locked to something else's phase. Empty: the clock runs it.
    std::string timeParameter;
    /// A trigger parameter that starts this state from any state of its layer.
    std::string trigger;
    /// A state played once that goes back to the layer's first state when it ends. A state
    /// without a clip or tree poses nothing: the layer then leaves the layers below as they are.
    bool returnWhenDone = false;

    float length() const;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.f;      // over the layers below; layer 0 always counts as 1
    std::vector<bool> mask;  // per bone; empty lets every bone through
    std::vector<AnimatorState> states;
    int current = 0;   // index into states
    float time = 0.f;  // s into the current state

    /// Adds a state and returns it for filling in.
    AnimatorState& add(std::string stateName);
};

}  // namespace engine
