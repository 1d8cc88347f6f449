/*
 * Spreads the opponents' riding lines across the road, bends them round barriers and cones, and
 * builds the bicycles that follow them. A line is a signed offset in metres from the road's
 * centre, positive to the right. opponentLinesForGrid gives one such offset for each grid slot,
 * and opponentRoute turns an offset into world points by asking opponentLineAt where the line runs
 * at each of them. buildOpponentBicycle hangs those points under a path object and links the
 * bicycle's parts, the rider and the path to the opponent components, all while the root is
 * inactive.
 */
#include "scenes/prefabs/OpponentBicycle.h"

#include "bike/Power_Player.h"

#include "opponents/CarEngine.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemyPedalControls.h"
#include "opponents/Enemy_Logic_Mechanim.h"
#include "racemodel/Car.h"
#include "scenes/prefabs/BicycleBody.h"
#include "scenes/prefabs/RiderModel.h"
#include "scenes/prefabs/RiderSkeleton.h"
#include "scenes/tracks/TrackLayout.h"
#include "vehicle/BicycleTuning.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes {

namespace {

// The children's order is the riding order, so points must be added from first to last. An empty
// route gives a path without children.
engine::GameObject& buildRoute(const std::vector<glm::vec3>& route) {
    engine::GameObject& path = engine::GameObject::create("path");
    for (std::size_t i = 0; i < route.size(); ++i) {
        engine::GameObject& point = engine::GameObject::create("point " + std::to_string(i), &path.transform());
        point.transform().setPosition(route[i]);
    }
    return path;
}

// A line squeezed, with all the others in their order, into the road beside `obstacle`,
// leaving `clearance` m from its middle; eased in and out along the course.
float squeezedLine(const TrackLayout& layout, float s, float line, const TrackPlacement& obstacle, float clearance) {
    constexpr float kAlongside = 4.f;               // m either side of the obstacle: fully moved over
    constexpr float kEaseIn = 45.f;                 // m of easing in and out
    const float outer = layout.width() / 2 - 1.5f;  // the outermost line's offset
    // The course is a loop, so the distance is taken the shorter way round: on a 1000 m lap, s 990
    // and an obstacle at 10 are 20 m apart, not 980. Both values must lie within one lap.
    float along = std::fabs(s - obstacle.s);
    along = std::min(along, layout.length() - along);
    const float side = obstacle.offset > 0 ? 1.f : -1.f;
    const float free = std::fabs(obstacle.offset) - clearance;  // the room left on its side
    if (along > kAlongside + kEaseIn || free >= outer) return line;
    // Mirrored so that the obstacle is on the right: lines from -outer .. outer into -outer .. free.
    const float moved = side * (-outer + (line * side + outer) * (free + outer) / (2 * outer));
    // The weight is 0 up to 4 m from the obstacle and 1 from 49 m on; the cubic is flat at both
    // ends, so the line has no kink where easing starts or stops.
    const float u = std::clamp((along - kAlongside) / kEaseIn, 0.f, 1.f);
    return glm::mix(moved, line, u * u * (3 - 2 * u));
}
}  // namespace

// Rider 1 of 5 on an 8 m road gets -2.5 + 5 * 0.25 = -1.25. An index out of range takes the
// nearest outer line, a lone rider the centre, and a road under 3 m wide puts everyone on the
// centre.
float opponentLineOffset(int index, int riders, float roadWidth) {
    const float half = std::max(0.f, roadWidth * 0.5f - 1.5f);
    if (riders <= 1) return 0.f;
    const float f = static_cast<float>(std::clamp(index, 0, riders - 1)) / static_cast<float>(riders - 1);
    return -half + 2.f * half * f;
}

// Each obstacle moves the line left by the one before it, so where two are close together their
// shifts add up and the order, barriers before cones, affects the result.
float opponentLineAt(const TrackLayout& layout, float s, float offset) {
    float line = offset;
    for (const TrackPlacement& b : layout.barriers()) line = squeezedLine(layout, s, line, b, kBarrierClearance);
    for (const TrackPlacement& c : layout.cones()) line = squeezedLine(layout, s, line, c, kConeClearance);
    return line;
}

std::vector<float> opponentLinesForGrid(const TrackLayout& layout, const std::vector<TrackFrame>& grid) {
    const int riders = static_cast<int>(grid.size());
    std::vector<float> across;
    for (const TrackFrame& slot : grid) {
        // The slot's distance right of the centre line is measured along the road's own right-hand
        // direction at the nearest point of the course.
        const TrackFrame centre = layout.frameAt(layout.nearestS(slot.position));
        across.push_back(glm::dot(slot.position - centre.position, centre.right));
    }
    std::vector<int> order(grid.size());
    for (int i = 0; i < riders; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return across[static_cast<std::size_t>(a)] < across[static_cast<std::size_t>(b)];
    });
    std::vector<float> lines(grid.size());
    for (int rank = 0; rank < riders; ++rank)
        lines[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] =
            opponentLineOffset(rank, riders, layout.width());
    return lines;
}

std::vector<glm::vec3> opponentRoute(const TrackLayout& layout, float offset) {
    std::vector<glm::vec3> route = layout.route(offset, opponentRouteSpacing);
    for (glm::vec3& p : route) {
        const float s = layout.nearestS(p);
        const float line = opponentLineAt(layout, s, offset);
        // Exact comparison works here because squeezedLine returns its input untouched when out of
        // an obstacle's reach; such points stay just as the layout made them.
        if (line == offset) continue;
        const float lift = p.y - layout.pointAt(s, offset).y;  // the route's height over the road
        p = layout.pointAt(s, line) + glm::vec3(0, lift, 0);
    }
    return route;
}

engine::GameObject& buildOpponentBicycle(const glm::vec3& pos, const glm::quat& rot, std::vector<glm::vec3> route) {
    return buildOpponentBicycle(pos, rot, std::move(route), vehicle::bicycles().opponent);
}

engine::GameObject& buildOpponentBicycle(const glm::vec3& pos, const glm::quat& rot, std::vector<glm::vec3> route,
                                         const vehicle::BicycleTuning& tuning) {
    BicycleBody b = buildBicycle("EnemyCycle", pos, rot, tuning);
    engine::GameObject& root = *b.root;
    // Wired while inactive, as a prefab would be: every component wakes with its links set.
    root.setActive(false);
    root.setTag("Enemy");
    // The rider, on the saddle; the crank sways it.
    const RiderModel model =
        buildRiderModel(root, "char_anim_Enemy", opponentRiderScheme(), "enemyRag", {0.9f, 0.9f, 0.9f, 1.f}, "Paint");
    engine::GameObject& rider = *model.rider;
    mountRider(rider.addComponent<opponents::Enemy_Logic_Mechanim>(), b, model);
    engine::GameObject& path = buildRoute(route);

    auto& hub = root.addComponent<opponents::EnemyControlHub>();
    root.addComponent<racemodel::Car>();
    auto& throttle = root.addComponent<opponents::CarEngine>();
    auto& mover = root.addComponent<opponents::EnemyMover>();
    mover.coll_frontWheel = b.frontWheel;
    mover.coll_rearWheel = b.rearWheel;
    mover.meshFrontWheel = b.frontWheelMesh;
    mover.meshRearWheel = b.rearWheelMesh;
    mover.CoM = b.centreOfMass;
    mover.normalCoM = tuning.normalCoM;
    mover.rearPendulumn = b.swingArm;
    mover.steeringWheel = b.handlebar;
    mover.suspensionFront_down = b.fork;
    mover.frontBrakePower = tuning.frontBrakePower;
    mover.power_factor = tuning.power_factor;
    mover.Max_LegsPower = tuning.Max_LegsPower;
    mover.airRes = tuning.airRes;
    mover.pedals = &b.crank->gameObject();
    mover.enemyBody = rider;
    mover.path = path.transform();
    throttle.maxMotorTorque = tuning.maxMotorTorque;
    throttle.linkToBike = mover;
    throttle.outsideEnemyControls = hub;
    throttle.wheelFront = b.frontWheel;
    throttle.wheelBack = b.rearWheel;
    throttle.wheelBar = b.handlebar;
    throttle.ctrlHub = root;

    auto& pedalling = b.crank->gameObject().addComponent<opponents::EnemyPedalControls>();
    pedalling.pedalLeft = b.pedalLeft;
    pedalling.pedalRight = b.pedalRight;
    pedalling.CoM = b.centreOfMass;
    pedalling.veloMan = rider.transform();
    pedalling.stuntBike = root.transform();
    pedalling.linktobikeobj = root;
    pedalling.linktoriderobj = rider;

    // What it collects from the track's items; a slow-down acts on its pedalling torque.
    auto& pickUps = root.addComponent<bike::Power_Player>();
    // The callbacks hold a reference that is tested on each call, so without the mover they read 0
    // and write nothing.
    engine::Ref<opponents::EnemyMover> legs = mover;
    pickUps.legsPower = [legs] { return legs ? legs->LegsPower : 0.f; };
    pickUps.setLegsPower = [legs](float torque) {
        if (legs) legs->LegsPower = torque;
    };

    root.setActive(true);
    return root;
}

}  // namespace scenes
