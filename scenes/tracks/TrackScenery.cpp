/*
 * Builds the props around a track from generated meshes and places them by the layout's frames and
 * offsets. buildScenery creates one root object and passes its transform to each builder, and the
 * builders put nearly everything visible in place through prop. Trees, rocks and the crowd each
 * draw from their own generator, seeded with the scenery seed plus 0, 2 or 1, so the same layout
 * gives the same scenery and a changed draw in one builder leaves the others alone. Only arch
 * columns, barriers and cones get colliders; the rest is just drawn.
 */
#include "scenes/tracks/TrackScenery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "scenes/tracks/TrackMeshes.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace scenes {

namespace {
using engine::GameObject;
using engine::MeshFactory;

// Turns local +z to `forward` with y up, so a box's x extent then runs across `forward`. A zero or
// vertical `forward` gives no usable rotation.
glm::quat facing(const glm::vec3& forward) { return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)); }

GameObject& prop(const std::string& name, engine::Transform& parent, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& m, glm::vec3 pos, glm::quat rot = glm::quat(1, 0, 0, 0),
                 glm::vec3 scale = glm::vec3(1)) {
    // Callers pass `pos` with the parent's position already included, whereas `scale` is local and
    // multiplies with the parent's.
    auto& o = GameObject::create(name, &parent);
    o.addComponent<engine::MeshRenderer>(mesh, m);
    o.transform().setPositionAndRotation(pos, rot);
    o.transform().setLocalScale(scale);
    return o;
}

// A spot on the land `near` to `far` m beside the road, clear of the course's other
// stretches and out of the river; false when the draw landed on one.
bool landSpot(const TrackLayout& t, engine::Random& rng, float near, float far, glm::vec3& p) {
    const float s = rng.range(0.f, t.length());
    const float side = rng.range(0, 2) ? 1.f : -1.f;
    // The distances count from the road's edge, hence the added half width: on an 8 m road, 9 to
    // 70 means 13 to 74 m from the centre line.
    p = t.pointAt(s, side * rng.range(t.width() / 2 + near, t.width() / 2 + far));
    // The course may bend back towards the spot, so the distance is measured again from the
    // nearest stretch, in plan only. This makes 7 m from the edge the least clearance, whatever
    // `near` says.
    const glm::vec3 road = t.pointAt(t.nearestGroundS(p.x, p.z));
    if (glm::length(glm::vec2(p.x - road.x, p.z - road.z)) < t.width() / 2 + 7.f) return false;
    // The height so far was the road's; the land's replaces it. `p` is written even when the spot
    // is refused, so callers must check the result first.
    p.y = terrainHeightAt(t, p.x, p.z);
    return p.y >= -1.5f;
}

// Calls `place` at `count` land spots (landSpot), drawing up to ten times as many.
template <class Place>
void scatter(const TrackLayout& t, engine::Random& rng, int count, float near, float far, Place place) {
    int placed = 0;
    // The cap ends the loop on a layout with little free land: for a count of 50 it gives up after
    // 500 draws, with fewer props placed.
    for (int attempt = 0; placed < count && attempt < count * 10; ++attempt) {
        glm::vec3 p;
        if (!landSpot(t, rng, near, far, p)) continue;
        // `place` may draw from the same generator, so one more draw inside it shifts every later
        // spot.
        place(p);
        ++placed;
    }
}

void buildTrees(const TrackLayout& t, engine::Transform& parent) {
    engine::Random rng(t.scenerySeed());
    const bool round = t.treeKind() == TreeKind::round;
    // The trunk's middle goes at half its height (1.3 of 2.6, or 1 of 2), which stands it on the
    // ground. The crown starts below the trunk's top so that no gap shows: the cone spans 1.9 to
    // 6.1 over a trunk of 2.
    const auto trunk = MeshFactory::cylinder(0.25f, round ? 2.6f : 2.f, 6);
    const auto crown = round ? MeshFactory::sphere(2.1f, 8, 6) : MeshFactory::cone(1.6f, 4.2f, 7);
    const float crownHeight = round ? 3.9f : 4.f;  // the crown's middle over the ground, per unit of size
    const auto bark = engine::makeMaterial(glm::vec4(t.palette().bark, 1.f), true, "Bark");
    const auto leaves = engine::makeMaterial(glm::vec4(t.palette().leaves, 1.f), true, "Leaves");
    scatter(t, rng, t.treeCount(), 9.f, 70.f, [&](const glm::vec3& p) {
        const float size = rng.range(0.8f, 1.4f);
        auto& tree = GameObject::create("Tree", &parent);
        tree.transform().setPosition(p);
        tree.transform().setLocalScale(glm::vec3(size));
        // The tree's scale sizes the meshes but not these offsets, so they are multiplied by
        // `size` by hand.
        prop("Trunk", tree.transform(), trunk, bark, p + glm::vec3(0, size * (round ? 1.3f : 1.f), 0));
        prop("Crown", tree.transform(), crown, leaves, p + glm::vec3(0, size * crownHeight, 0));
    });
}

// Boulders strewn over the land, half sunk into it.
void buildRocks(const TrackLayout& t, engine::Transform& parent) {
    if (t.rockCount() == 0) return;
    engine::Random rng(t.scenerySeed() + 2);
    const auto boulder = MeshFactory::sphere(1.f, 7, 5);
    const auto stone = engine::makeMaterial(glm::vec4(t.palette().rock, 1.f), true, "Rock");
    scatter(t, rng, t.rockCount(), 6.f, 90.f, [&](const glm::vec3& p) {
        const float size = rng.range(0.6f, 2.4f);
        const glm::quat turn = glm::angleAxis(rng.range(0.f, 6.28f), glm::vec3(0, 1, 0));
        // The unit sphere becomes 0.7 * size in half height with its middle 0.2 * size up. A rock
        // of size 2 thus shows 1.8 m and hides 1 m, which keeps its underside out of sight on
        // sloping land.
        prop("Rock", parent, boulder, stone, p + glm::vec3(0, size * 0.2f, 0), turn,
             {size * rng.range(1.f, 1.6f), size * 0.7f, size});
    });
}

void buildStands(const TrackLayout& t, engine::Transform& parent) {
    const auto step = MeshFactory::box({1, 1, 1});
    const auto concrete = engine::makeMaterial({0.78f, 0.76f, 0.72f, 1.f}, true, "Stand");
    const auto roof = engine::makeMaterial({0.15f, 0.35f, 0.75f, 1.f}, true, "StandRoof");
    const auto head = MeshFactory::sphere(0.22f, 6, 4);
    const std::shared_ptr<engine::Material> shirts[] = {
        engine::makeMaterial({0.9f, 0.2f, 0.2f, 1}, true, "CrowdRed"),
        engine::makeMaterial({0.2f, 0.4f, 0.9f, 1}, true, "CrowdBlue"),
        engine::makeMaterial({0.95f, 0.85f, 0.2f, 1}, true, "CrowdYellow"),
        engine::makeMaterial({0.95f, 0.95f, 0.95f, 1}, true, "CrowdWhite")};
    engine::Random rng(t.scenerySeed() + 1);
    int n = 0;
    for (const TrackPlacement& at : t.stands()) {
        const TrackFrame f = t.frameAt(at.s);
        const float side = at.offset < 0 ? -1.f : 1.f;
        const glm::vec3 out = f.right * side;  // away from the road
        const glm::vec3 base = t.pointAt(at.s, at.offset);
        // Local z points at the road, so in the scales below x is the stand's length along the
        // road and z its depth.
        const glm::quat rot = facing(-out);
        auto& stand = GameObject::create("Stand" + std::to_string(++n), &parent);
        for (int row = 0; row < 4; ++row) {
            // Each row sits 1.2 m further back and its top 1 m higher. The middle rises by half of
            // what the height gains, so every step still starts at the base: row 3 has its middle
            // at 1.9 and is 3.8 high.
            const glm::vec3 c = base + out * (1.2f * static_cast<float>(row)) + glm::vec3(0, 0.4f + 0.5f * row, 0);
            prop("Step", stand.transform(), step, concrete, c, rot, {14.f, 0.8f + row, 1.2f});
            for (int seat = 0; seat < 12; ++seat) {
                const glm::vec3 along = glm::cross(glm::vec3(0, 1, 0), out);
                // Twelve seats 1.1 m apart run from -6 to 6.1, inside the 14 m step. The height
                // comes to 0.95 + row over the base, 0.15 above the step's top, before the random
                // lift that makes the crowd uneven.
                const glm::vec3 fan =
                    c + along * (-6.f + static_cast<float>(seat) * 1.1f) + glm::vec3(0, 0.55f + 0.5f * row, 0);
                prop("Fan", stand.transform(), head, shirts[rng.range(0, 4)],
                     fan + glm::vec3(0, rng.range(0.f, 0.15f), 0));
            }
        }
        // The roof covers 1 m before the base to 5 m behind it, while the rows take up -0.6 to
        // 4.2.
        prop("Roof", stand.transform(), step, roof, base + out * 2.f + glm::vec3(0, 5.2f, 0), rot, {15.f, 0.25f, 6.f});
    }
}

void buildStartArch(const TrackLayout& t, engine::Transform& parent) {
    const TrackFrame f = t.frameAt(0);
    const glm::quat rot = facing(f.forward);
    // Distance from the road's middle to a column's middle; the column's inner face is then 1.25 m
    // past the road's edge.
    const float half = t.width() / 2 + 1.6f;
    const auto column = MeshFactory::box({0.7f, 6.f, 0.7f});
    const auto beam = MeshFactory::box({1.f, 1.f, 1.f});
    const auto red = engine::makeMaterial({0.9f, 0.2f, 0.15f, 1.f}, true, "ArchRed");
    auto banner = engine::makeMaterial({1.f, 1.f, 1.f, 1.f}, true, "Chequer");
    banner->texture = engine::TextureFactory::checker(64, 8, {20, 20, 24, 255}, {250, 250, 250, 255});
    banner->textureScale = {8.f, 1.f};
    auto& arch = GameObject::create("StartArch", &parent);
    for (float side : {-1.f, 1.f}) {
        auto& c =
            prop("Column", arch.transform(), column, red, f.position + f.right * side * half + glm::vec3(0, 3, 0), rot);
        // The column's mesh is built at full size and not scaled, so the collider takes the same
        // numbers.
        c.addComponent<engine::BoxCollider>(glm::vec3(0.7f, 6.f, 0.7f));
        c.setTag("Wall");
    }
    // The added 0.7 is one column's width, which brings the beam flush with the outer faces. The
    // banner below it spans 5 to 5.8 m and meets the beam's underside at 5.8.
    prop("Beam", arch.transform(), beam, red, f.position + glm::vec3(0, 6.2f, 0), rot, {2 * half + 0.7f, 0.8f, 0.8f});
    prop("Banner", arch.transform(), beam, banner, f.position + glm::vec3(0, 5.4f, 0), rot, {2 * half, 0.8f, 0.2f});
    // The chequered line on the road.
    prop("StartLine", arch.transform(), beam, banner, f.position + glm::vec3(0, 0.035f, 0), rot,
         {t.width(), 0.01f, 0.8f});
}

// A barrier block: taller than a bicycle's frame and thick enough that no rider goes through
// or over it in one physics step.
constexpr glm::vec3 kBarrierSize{2.2f, 1.2f, 0.7f};

void buildObstacles(const TrackLayout& t, engine::Transform& parent) {
    const auto block = MeshFactory::box(kBarrierSize);
    const auto striped = engine::makeMaterial({1.f, 1.f, 1.f, 1.f}, true, "BarrierStripes");
    striped->texture = engine::TextureFactory::stripes(64, 6, {240, 60, 40, 255}, {250, 250, 250, 255});
    for (const TrackPlacement& at : t.barriers()) {
        const TrackFrame f = t.frameAt(at.s);
        // The box is centred on its origin, so half its height is added to stand it on the road.
        // The cones below are lifted by 0.35 of their 0.7 for the same reason.
        auto& b = prop("Barrier", parent, block, striped,
                       t.pointAt(at.s, at.offset) + glm::vec3(0, kBarrierSize.y / 2, 0), facing(f.forward));
        b.setTag("Barrier");
        b.addComponent<engine::BoxCollider>(kBarrierSize);
    }
    const auto cone = MeshFactory::cone(0.25f, 0.7f, 10);
    const auto orange = engine::makeMaterial({1.f, 0.5f, 0.1f, 1.f}, true, "Cone");
    for (const TrackPlacement& at : t.cones()) {
        auto& c = prop("Cone", parent, cone, orange, t.pointAt(at.s, at.offset) + glm::vec3(0, 0.35f, 0));
        c.setTag("Cone");
        // The box is slightly narrower than the cone's 0.5 m base, so brushing the rim does not
        // count as a hit.
        c.addComponent<engine::BoxCollider>(glm::vec3(0.45f, 0.7f, 0.45f));
    }
}
}  // namespace

// No builder reads what another made, so the order of these calls does not affect where anything
// stands.
void buildScenery(const TrackLayout& t) {
    auto& root = GameObject::create("Scenery");
    buildTrees(t, root.transform());
    buildRocks(t, root.transform());
    buildStands(t, root.transform());
    buildStartArch(t, root.transform());
    buildObstacles(t, root.transform());
}

}  // namespace scenes
