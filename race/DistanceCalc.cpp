/*
 * Adds the straight step since the last frame to a running total, shows it in whole metres and
 * feeds one speed sample to the mean. start() has to store the position before the first update(),
 * or the first step would be measured from the origin. Past the wall distance the walk over the
 * wall groups repeats every frame.
 */
#include "race/DistanceCalc.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace race {

engine::Ref<DistanceCalc> DistanceCalc::distanceCalc;

namespace {
const bool registered = engine::registerProcessReset([] { DistanceCalc::distanceCalc.reset(); });

// Every active descendant of `t` (not `t` itself) that is not on layer 0 moves to it.
void moveDescendantsToLayerZero(engine::Transform& t) {
    for (engine::Transform* child : t.children()) {
        engine::GameObject& o = child->gameObject();
        // An inactive child is skipped together with its subtree; as the walk repeats, it is moved
        // once it becomes active.
        if (!o.activeInHierarchy()) continue;
        if (o.layer() != 0) o.setLayer(0);
        moveDescendantsToLayerZero(*child);
    }
}
}  // namespace

void DistanceCalc::awake() { distanceCalc = this; }

void DistanceCalc::start() {
    lastPosition = transform().position();
    body_ = getComponent<engine::Rigidbody>();
}

void DistanceCalc::update() {
    const glm::vec3 here = transform().position();
    distanceTravelled += glm::length(here - lastPosition);
    lastPosition = here;
    if (distText) {
        char buf[32];
        const int n = std::snprintf(buf, sizeof buf, "%.0f", std::round(static_cast<double>(distanceTravelled)));
        if (n > 0) distText->setText(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    const float mps = body_ ? glm::length(body_->velocity()) : 0.f;
    // From m/s to km/h: 10 m/s is a sample of 36. Without a rigidbody the sample is 0.
    speeds.add(mps * 3.6f);
    if (distanceTravelled > kWallsSolidAfter) joinBridgeWalls();
}

void DistanceCalc::joinBridgeWalls() {
    for (const auto& group : sideWallOnBridge)
        if (group) moveDescendantsToLayerZero(group->transform());
}

float DistanceCalc::returnAverage() {
    const float mean = speeds.mean();
    speeds.clear();
    return mean;
}

}  // namespace race
