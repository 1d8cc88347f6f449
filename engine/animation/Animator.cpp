/*
 * Plays layered states on a skeleton and then corrects the bones with inverse kinematics.
 * advance() moves states and clocks; pose() rebuilds the whole pose from rest, so nothing carries
 * over from the previous frame's pose. lateUpdate() does both while drawing, and otherwise only
 * moves the clocks and sets poseStale_, which poseIfStale() later settles. Parameters link the
 * game to the states: advance() uses up triggers, and sampleLayer() reads floats for time and
 * blending.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// Names are not checked for duplicates; find() returns the first match, so a second parameter of
// the same name is never reached.
void Animator::addFloat(std::string name, float value) { parameters_.push_back({std::move(name), Kind::Float, value}); }

void Animator::addInt(std::string name, int value) { parameters_.push_back({std::move(name), Kind::Int, 0.f, value}); }

void Animator::addTrigger(std::string name) { parameters_.push_back({std::move(name), Kind::Trigger}); }

void Animator::build() {
    for (AnimatorLayer& layer : layers)
        for (AnimatorState& state : layer.states) {
            // Clips are shared between figures of the same skeleton: binding them again to an
            // equal skeleton gives the same indices.
            if (state.clip) const_cast<AnimationClip&>(*state.clip).bind(skeleton);
            if (state.tree)
                for (const auto& child : state.tree->children()) const_cast<AnimationClip&>(*child.clip).bind(skeleton);
        }
    pose_ = skeleton.restPose();
}

Animator::Parameter* Animator::find(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// A parameter of another kind is left alone, just like an unknown name; the getters answer 0 or
// false in both cases.
void Animator::setFloat(std::string_view name, float v) {
    if (Parameter* p = find(name); p && p->kind == Kind::Float) p->value = v;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::Float ? p->value : 0.f;
}

void Animator::setInteger(std::string_view name, int v) {
    if (Parameter* p = find(name); p && p->kind == Kind::Int) p->integer = v;
}

int Animator::getInteger(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::Int ? p->integer : 0;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = find(name); p && p->kind == Kind::Trigger) p->trigger = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = find(name); p && p->kind == Kind::Trigger) p->trigger = false;
}

bool Animator::triggerSet(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::Trigger && p->trigger;
}

void Animator::setLayerWeight(int layer, float w) {
    // Layer 0's weight is stored too, but pose() uses 1 for it.
    if (layer >= 0 && layer < layerCount()) layers[static_cast<std::size_t>(layer)].weight = mathf::clamp01(w);
}

float Animator::getLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers[static_cast<std::size_t>(layer)].weight : 0.f;
}

const std::string& Animator::currentState(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (layer < 0 || layer >= layerCount()) return none;
    const AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
    return l.states.empty() ? none : l.states[static_cast<std::size_t>(l.current)].name;
}

void Animator::advance(AnimatorLayer& layer, float dt) {
    if (layer.states.empty()) return;
    // The loop does not stop at the first hit: if several triggers are set, all are used up and
    // the last state in the list wins. Clearing happens at once, so when two layers name the same
    // trigger only the earlier layer sees it.
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const AnimatorState& s = layer.states[i];
        if (s.trigger.empty()) continue;
        if (Parameter* p = find(s.trigger); p && p->trigger) {
            p->trigger = false;  // a trigger is used up by the state it starts
            layer.current = static_cast<int>(i);
            layer.time = 0.f;
        }
    }
    const AnimatorState& s = layer.states[static_cast<std::size_t>(layer.current)];
    // A state started just above already gets this frame's time. With dt 0.02, speed 1 and a state
    // speed of 2 the clock gains 0.04 s.
    layer.time += dt * speed * s.speed;
    // Time beyond the end is dropped, not passed on to the first state.
    if (s.returnWhenDone && layer.time >= s.length()) {
        layer.current = 0;
        layer.time = 0.f;
    }
}

void Animator::sampleLayer(const AnimatorLayer& layer, float weight) {
    if (layer.states.empty() || weight <= 0.f) return;
    const AnimatorState& s = layer.states[static_cast<std::size_t>(layer.current)];
    const float length = s.length();
    // A state with neither clip nor tree has length 0; leaving here also avoids dividing by it.
    if (length <= 0.f) return;
    float phase = layer.time / length;
    if (!s.timeParameter.empty()) phase = getFloat(s.timeParameter);
    // Wraps into 0..1, negative values included: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    phase = phase - std::floor(phase);
    // A state played once goes by the clock, even if it names a time parameter, and is held at 1,
    // since wrapping would show its first frame at the end.
    if (s.returnWhenDone) phase = std::min(layer.time / length, 1.f);
    if (s.clip) s.clip->sample(phase * length, weight, layer.mask, pose_);
    else if (s.tree) s.tree->sample(getFloat(s.tree->parameter()), phase, weight, layer.mask, pose_);
}

void Animator::advanceLayers(float dt) {
    for (AnimatorLayer& layer : layers) advance(layer, dt);
}

void Animator::pose() {
    // Catches a skeleton whose bone count no longer matches the pose, so the copies below fit.
    if (pose_.size() != static_cast<std::size_t>(skeleton.boneCount())) pose_ = skeleton.restPose();
    const SkeletonPose& rest = skeleton.restPose();
    std::copy(rest.rotations.begin(), rest.rotations.end(), pose_.rotations.begin());
    std::copy(rest.positions.begin(), rest.positions.end(), pose_.positions.begin());
    // Order matters: each layer blends over the result of those before it.
    for (std::size_t i = 0; i < layers.size(); ++i) sampleLayer(layers[i], i == 0 ? 1.f : layers[i].weight);
    // The bones must be written before the IK pass, as the callback and the solver work on the
    // posed transforms.
    skeleton.apply(pose_);
    if (ikPass) ikPass(*this);
    solveIK();
    poseStale_ = false;
}

void Animator::evaluate(float dt) {
    advanceLayers(dt);
    pose();
}

void Animator::poseIfStale() {
    if (poseStale_) pose();
}

void Animator::solveIK() {
    const Transform* root = skeleton.root();
    for (int g = 0; g < kAvatarIKGoals; ++g) {
        const Limb& limb = avatar.limbs[static_cast<std::size_t>(g)];
        Transform* upper = skeleton.bone(limb.upper);
        Transform* middle = skeleton.bone(limb.middle);
        Transform* end = skeleton.bone(limb.end);
        // A limb needs all three bones; otherwise it keeps its animated pose.
        if (!upper || !middle || !end) continue;
        // A copy, so that turning the pole into world space does not alter the stored goal.
        TwoBoneGoal goal = goals_[static_cast<std::size_t>(g)];
        if (goal.positionWeight <= 0.f && goal.rotationWeight <= 0.f) continue;
        goal.pole = root ? root->transformDirection(limb.pole) : limb.pole;
        solveTwoBoneIK(*upper, *middle, *end, goal);
    }
    // Runs after the limbs, and even when every limb was skipped.
    applyLookAt(skeleton.bone(avatar.chest), skeleton.bone(avatar.head), lookAtPosition_, lookAt_);
}

void Animator::lateUpdate() {
    if (Engine::current().drawing()) return evaluate(Time::deltaTime());
    advanceLayers(Time::deltaTime());  // nobody sees the bones: they are posed when read
    poseStale_ = true;
}

}  // namespace engine
