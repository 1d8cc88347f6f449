#pragma once
// What the player's rider (bike::biker_logic_mecanim) and an opponent's
// (opponents::Enemy_Logic_Mechanim) share: one design, the variants answer a few questions
// (their hub's inputs, their bicycle's crashed and reverse flags, their rates) and hide
// their rider in their own way when the ragdoll goes out.
//
// Every frame, with a joint to ride on (fakeCharPhysJoint): the lean and the pedalling blend
// follow the hub (RiderBlend); a crashed bicycle carrying the rider's own tag throws the
// ragdoll, once; the look point is the camera point; the pedalling phase follows the crank;
// and the speed layers: below 5 km/h the rider blends into the foot-down layer (layer 3) in
// proportion to how slow the bicycle is, with the right foot off its pedal; in reverse the
// reverse layer (layer 2) plays at the reverse speed; above 5 km/h both feet are on the pedals
// and layer 3 keeps the last weight worked out below.
//
// In the controller's IK pass the hands go to the grips and the feet to the pedals by their
// IK weights, and the head looks at the look point.
#include "engine/core/Behaviour.h"
#include "vehicle/RiderBlend.h"
#include "vehicle/RiderRagdoll.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace vehicle {

class RiderLogic : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> myAnimator;
    int IK_rightWeight = 1, IK_leftWeight = 1;  // the hands
    float IK_rightLegWeight = 1;
    int IK_leftLegWeight = 1;
    float bikerLeanAngle = 0;  // "lean", -1 .. 1
    float bikerMoveAlong = 0;  // "moveAlong", -1 .. 1
    float reverseSpeed = 0;    // "reverseSpeed"
    engine::Ref<engine::Transform> lookPoint, camPoint;
    engine::Ref<engine::Transform> poi01;  // not used
    float distanceToPoi = 0;               // not used
    engine::Ref<engine::Transform> IK_rightHandTarget, IK_leftHandTarget, IK_rightLegTarget, IK_leftLegTarget;
    engine::Ref<engine::GameObject> ragDoll;  // the template
    bool ragdollLaunched = false;
    engine::Ref<engine::Transform> fakeCharPhysJoint;
    engine::Ref<engine::GameObject> bikeRideOn;
    glm::vec3 localTransformAngle{0.f};  // bookkeeping only
    float legOffValue = 0;               // the low-speed layer's weight
    float lean_factor = 8;
    /// The crank whose angle the pedalling follows (its local turn about x).
    engine::Ref<engine::Transform> crank;

    static constexpr int kReverseLayer = 2, kLowSpeedLayer = 3;
    static constexpr float kLookAtWeight = 0.35f;

    void update() override;
    /// Fires one stunt's trigger: "bannyhope" -> "bunnyHop", "manual", "backflip360",
    /// "rightflip180"; any other name does nothing.
    void PlayA(std::string_view stunt);
    /// The IK pass (wired to the controller at start).
    void OnAnimatorIK(engine::Animator& animator);
    /// Puts the ragdoll out (only while none is).
    void createRagDoll();
    /// The ragdoll thrown last, while it is out.
    engine::GameObject* ragdoll() const { return ragdoll_.get(); }

protected:
    /// Before the first frame: the shared part of start (the variants find their hub first).
    void startRiding();
    engine::Rigidbody* body() const { return bodyRb_.get(); }
    void setBody(engine::Rigidbody* rb);

    virtual RiderInputs hubInputs() const = 0;
    virtual RiderRates rates() const = 0;
    virtual bool bicycleCrashed() const = 0;
    /// The reverse flag the speed layers read, and the speed (km/h) the reverse layer plays at.
    virtual bool reverseOn() const = 0;
    virtual float reverseKmh() const = 0;
    /// The player's variant also holds the layers in their forward state at low speed.
    virtual bool holdsForwardLayers() const { return false; }
    virtual const char* riderTag() const = 0;
    virtual const RagdollBonePaths& bonePaths() const = 0;
    /// Hides the animated rider as the ragdoll goes out.
    virtual void hideRider() = 0;
    /// Where the ragdoll's copy goes: null for the top of the scene.
    virtual engine::Transform* ragdollParent() const { return nullptr; }

    engine::Ref<engine::GameObject> ragdoll_;

private:
    void speedLayers();
    bool standsUpright() const;
    void setFootWeights(float right, int left);
    /// The forward layers: no reverse, the low-speed layer at `legOffValue`, full playback speed,
    /// the left foot on its pedal and the right at `rightFoot`.
    void rideForward(engine::Animator& a, float rightFoot);

    engine::Ref<engine::Rigidbody> bodyRb_;
};

}  // namespace vehicle
