/*
 * Drives a rider's animator from the state of its bicycle and puts a ragdoll in the rider's place
 * after a crash. The frame update moves the blends, checks for the crash, then sets layer weights
 * and foot IK weights from the speed and the reverse flag. The IK pass reads those weights when it
 * places the hands and feet. startRiding has to come first, since it fetches the animator and
 * hooks the IK pass to it.
 */
#include "vehicle/RiderLogic.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

using engine::AvatarIKGoal;

void RiderLogic::setBody(engine::Rigidbody* rb) { bodyRb_ = rb; }

void RiderLogic::startRiding() {
    localTransformAngle = transform().localEulerAngles();
    myAnimator = getComponent<engine::Animator>();
    lookPoint = camPoint;
    if (engine::Animator* a = myAnimator.get()) {
        a->setLayerWeight(kReverseLayer, 0.f);
        // The callback holds a Ref rather than a bare this, and does nothing once that Ref no
        // longer resolves.
        engine::Ref<RiderLogic> self = *this;
        a->ikPass = [self](engine::Animator& animator) {
            if (RiderLogic* r = self.get()) r->OnAnimatorIK(animator);
        };
    }
}

void RiderLogic::update() {
    if (!fakeCharPhysJoint) return;
    engine::Animator* a = myAnimator.get();
    RiderBlend blend{bikerLeanAngle, bikerMoveAlong};
    blend.follow(hubInputs(), rates(), engine::Time::deltaTime(), a);
    bikerLeanAngle = blend.lean;
    bikerMoveAlong = blend.moveAlong;
    if (bikeRideOn && bikeRideOn->compareTag(riderTag()) && bicycleCrashed() && !ragdollLaunched) createRagDoll();
    lookPoint = camPoint;
    if (a && crank) {
        // The crank's turn about its x axis, as a fraction of a turn: the pedalling's phase.
        const glm::quat q = crank->localRotation();
        // A turn about x keeps the sine and cosine of half its angle in x and w, hence the
        // doubling: a quarter turn has both near 0.707, atan2 gives π/4, and the phase comes out
        // as 0.25.
        const float angle = 2.f * std::atan2(q.x, q.w);
        a->setFloat("pedalPhase", angle / glm::two_pi<float>());
    }
    speedLayers();
}

bool RiderLogic::standsUpright() const {
    if (!bikeRideOn) return false;
    // The angles are taken as 0 to 360, so a tilt of -10 degrees reads 350; each axis therefore
    // needs a test at both ends of the range.
    const glm::vec3 e = bikeRideOn->transform().localEulerAngles();
    return (e.z <= 15.f || e.z >= 345.f) && (e.x <= 10.f || e.x >= 350.f);
}

void RiderLogic::setFootWeights(float right, int left) {
    IK_rightLegWeight = right;
    IK_leftLegWeight = left;
}

void RiderLogic::speedLayers() {
    engine::Animator* a = myAnimator.get();
    if (!a) return;
    const float s = riderSpeedKmh(body());
    const bool r = reverseOn();
    if (s <= 5 && !r) {
        reverseSpeed = 0;
        a->setFloat("reverseSpeed", 0);
        if (standsUpright()) {
            // The weight is 1 at standstill, (5 - 2) / 5 = 0.6 at 2 km/h and 0 at 5 km/h. While
            // the bicycle is not upright the earlier value stays, and the reverse and forward
            // branches reuse it.
            legOffValue = (5 - s) / 5;
            a->setLayerWeight(kLowSpeedLayer, legOffValue);
            IK_rightLegWeight = 0;
        }
    }
    if (s <= 5 && r) {
        a->setLayerWeight(kLowSpeedLayer, legOffValue);
        a->setLayerWeight(kReverseLayer, 1);
        setFootWeights(0, 0);
        reverseSpeed = reverseKmh() / 3.f;
        a->setFloat("reverseSpeed", reverseSpeed);
        // Playback is capped at normal speed: 1.5 km/h gives 0.5, while 4.5 km/h sends 1.5 as the
        // parameter but plays at 1.
        a->speed = std::min(reverseSpeed, 1.f);
    }
    if (holdsForwardLayers() && s <= 5 && !r) rideForward(*a, 0);
    if (s > 5) rideForward(*a, 1);
}

void RiderLogic::rideForward(engine::Animator& a, float rightFoot) {
    reverseSpeed = 0;
    a.setFloat("reverseSpeed", 0);
    a.setLayerWeight(kLowSpeedLayer, legOffValue);
    a.setLayerWeight(kReverseLayer, 0);
    a.speed = 1;
    setFootWeights(rightFoot, 1);
}

void RiderLogic::OnAnimatorIK(engine::Animator& animator) {
    // A goal without a target is skipped: neither its weights nor its position are set.
    const auto reach = [&](AvatarIKGoal goal, const engine::Ref<engine::Transform>& target, float weight) {
        if (!target) return;
        animator.setIKPositionWeight(goal, weight);
        animator.setIKRotationWeight(goal, weight);
        animator.setIKPosition(goal, target->position());
        animator.setIKRotation(goal, target->rotation());
    };
    reach(AvatarIKGoal::RightHand, IK_rightHandTarget, static_cast<float>(IK_rightWeight));
    reach(AvatarIKGoal::LeftHand, IK_leftHandTarget, static_cast<float>(IK_leftWeight));
    reach(AvatarIKGoal::RightFoot, IK_rightLegTarget, IK_rightLegWeight);
    reach(AvatarIKGoal::LeftFoot, IK_leftLegTarget, static_cast<float>(IK_leftLegWeight));
    if (lookPoint) animator.setLookAtPosition(lookPoint->position());
    animator.setLookAtWeight(kLookAtWeight, 0.f, 1.f, 0.f, 0.5f);
}

void RiderLogic::PlayA(std::string_view stunt) {
    engine::Animator* a = myAnimator.get();
    if (!a) return;
    if (stunt == "bannyhope") a->setTrigger("bunnyHop");
    else if (stunt == "manual" || stunt == "backflip360" || stunt == "rightflip180") a->setTrigger(stunt);
}

void RiderLogic::createRagDoll() {
    // Without a template this returns before the rider is hidden or the flag set, so update tries
    // again each frame while the crash lasts.
    if (ragdollLaunched || !ragDoll) return;
    if (engine::Animator* a = myAnimator.get()) a->poseIfStale();  // the copy takes the pose it would show
    // Hiding the animated rider leaves its bones where they are: the copy still takes their pose.
    hideRider();
    ragdoll_ = &RiderRagdoll::spawn(transform(), *ragDoll, bonePaths(), ragdollParent(), body());
    ragdollLaunched = true;
}

}  // namespace vehicle
