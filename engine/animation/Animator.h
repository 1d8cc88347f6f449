#pragma once
// An animation controller on a figure's root: float, int and trigger parameters, layers of
// states (clips and blend trees) blended by weight, a playback speed, and an inverse
// kinematics pass after the pose.
//
// Each frame, in lateUpdate (after the game's updates have set the parameters):
//   1. triggers start their states; each layer's clock advances by dt × speed × the state's
//      speed; a state played once that has ended goes back to its layer's first state;
//   2. the pose: the rest pose, then every layer in order, blended over the ones below by its
//      weight through its bone mask; written to the bones;
//   3. the IK pass: the ikPass callback sets goals and the look-at (it runs every frame, so
//      what it does not set again keeps its last value); then the limbs with a position or
//      rotation weight reach their goals, right hand, left hand, right foot, left foot; then
//      the look-at turns chest and head.
// When nothing is drawn (headless) a frame runs step 1 alone: states, triggers and clocks go
// on as ever, and the bones are posed only when something reads them (poseIfStale).
// Parameters are looked up by name; an unknown name is ignored. Nothing allocates per frame.
#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/LookAt.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Behaviour.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine {

class Animator : public Behaviour {
public:
    /// The bones a humanoid's IK needs, as skeleton indices (-1: none), and the way each
    /// limb's middle joint bends, in the figure's root frame.
    struct Limb {
        int upper = -1, middle = -1, end = -1;
        glm::vec3 pole{0.f, 0.f, 1.f};
    };
    struct Avatar {
        std::array<Limb, kAvatarIKGoals> limbs;  // by AvatarIKGoal
        int chest = -1, head = -1;
    };

    Animator() { setExecutionOrder(ExecutionPhase::Presentation); }

    // --- set-up ---
    Skeleton skeleton;
    Avatar avatar;
    std::vector<AnimatorLayer> layers;
    /// Called in every IK pass; set the goals and the look-at here.
    std::function<void(Animator&)> ikPass;
    void addFloat(std::string name, float value = 0.f);
    void addInt(std::string name, int value = 0);
    void addTrigger(std::string name);
    /// Binds every clip to the skeleton and sizes the pose; call after the layers are filled.
    void build();

    // --- parameters ---
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const;

    // --- layers and speed ---
    int layerCount() const { return static_cast<int>(layers.size()); }
    void setLayerWeight(int layer, float w);
    float getLayerWeight(int layer) const;
    /// The name of the state now playing in `layer` (empty for a layer that is not there).
    const std::string& currentState(int layer) const;
    float speed = 1.f;  // playback speed of every layer

    // --- IK pass ---
    void setIKPosition(AvatarIKGoal g, const glm::vec3& p) { goal(g).position = p; }
    void setIKRotation(AvatarIKGoal g, const glm::quat& q) { goal(g).rotation = q; }
    void setIKPositionWeight(AvatarIKGoal g, float w) { goal(g).positionWeight = w; }
    void setIKRotationWeight(AvatarIKGoal g, float w) { goal(g).rotationWeight = w; }
    const TwoBoneGoal& ikGoal(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    void setLookAtPosition(const glm::vec3& p) { lookAtPosition_ = p; }
    void setLookAtWeight(float weight, float body = 0.f, float head = 1.f, float eyes = 0.f, float clamp = 0.5f) {
        lookAt_ = {weight, body, head, eyes, clamp};
    }
    const LookAtWeights& lookAtWeights() const { return lookAt_; }

    /// One frame of `dt` seconds: steps 1 to 3 above. lateUpdate calls it with the frame time
    /// while anything is drawn.
    void evaluate(float dt);
    /// Steps 2 and 3 at the layers' clocks as they stand, if frames went by unposed since the
    /// bones were last posed: for a reader of the bones when nothing is drawn.
    void poseIfStale();
    void lateUpdate() override;

private:
    enum class Kind { Float, Int, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        float value = 0.f;
        int integer = 0;
        bool trigger = false;
    };
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    TwoBoneGoal& goal(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    void advance(AnimatorLayer& layer, float dt);
    void advanceLayers(float dt);
    void sampleLayer(const AnimatorLayer& layer, float weight);
    void pose();
    void solveIK();

    std::vector<Parameter> parameters_;
    SkeletonPose pose_;
    std::array<TwoBoneGoal, kAvatarIKGoals> goals_{};
    glm::vec3 lookAtPosition_{0.f};
    LookAtWeights lookAt_{};
    bool poseStale_ = false;  // frames advanced the clocks without posing the bones
};

}  // namespace engine
