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

glm::quat facing(const glm::vec3& forward) { return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)); }

GameObject& prop(const std::string& name, engine::Transform& parent, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& m, glm::vec3 pos, glm::quat rot = glm::quat(1, 0, 0, 0),
                 glm::vec3 scale = glm::vec3(1)) {
    auto& o = GameObject::create(name, &parent);
    o.addComponent<engine::MeshRenderer>(mesh, m);
    o.transform().setPositionAndRotation(pos, rot);
    o.transform().setLocalScale(scale);
    return o;
}

void buildTrees(const TrackLayout& t, engine::Transform& parent) {
    engine::Random rng(t.scenerySeed());
    const auto trunk = MeshFactory::cylinder(0.25f, 2.f, 6);
    const auto crown = MeshFactory::cone(1.6f, 4.2f, 7);
    const auto bark = engine::makeMaterial({0.45f, 0.3f, 0.18f, 1.f}, true, "Bark");
    const auto leaves = engine::makeMaterial({0.16f, 0.52f, 0.22f, 1.f}, true, "Leaves");
    int placed = 0;
    for (int attempt = 0; placed < t.treeCount() && attempt < t.treeCount() * 10; ++attempt) {
        const float s = rng.range(0.f, t.length());
        const float side = rng.range(0, 2) ? 1.f : -1.f;
        const float offset = side * rng.range(t.width() / 2 + 9.f, t.width() / 2 + 70.f);
        glm::vec3 p = t.pointAt(s, offset);
        // Keep clear of the road on the course's other straights, and out of the river.
        const glm::vec3 near = t.pointAt(t.nearestS(p));
        if (glm::length(glm::vec2(p.x - near.x, p.z - near.z)) < t.width() / 2 + 7.f) continue;
        p.y = terrainHeightAt(t, p.x, p.z);
        if (p.y < -1.5f) continue;
        const float size = rng.range(0.8f, 1.4f);
        auto& tree = GameObject::create("Tree", &parent);
        tree.transform().setPosition(p);
        tree.transform().setLocalScale(glm::vec3(size));
        prop("Trunk", tree.transform(), trunk, bark, p + glm::vec3(0, size, 0));
        prop("Crown", tree.transform(), crown, leaves, p + glm::vec3(0, size * 4.f, 0));
        ++placed;
    }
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
        const glm::quat rot = facing(-out);
        auto& stand = GameObject::create("Stand" + std::to_string(++n), &parent);
        for (int row = 0; row < 4; ++row) {
            const glm::vec3 c = base + out * (1.2f * static_cast<float>(row)) + glm::vec3(0, 0.4f + 0.5f * row, 0);
            prop("Step", stand.transform(), step, concrete, c, rot, {14.f, 0.8f + row, 1.2f});
            for (int seat = 0; seat < 12; ++seat) {
                const glm::vec3 along = glm::cross(glm::vec3(0, 1, 0), out);
                const glm::vec3 fan =
                    c + along * (-6.f + static_cast<float>(seat) * 1.1f) + glm::vec3(0, 0.55f + 0.5f * row, 0);
                prop("Fan", stand.transform(), head, shirts[rng.range(0, 4)],
                     fan + glm::vec3(0, rng.range(0.f, 0.15f), 0));
            }
        }
        prop("Roof", stand.transform(), step, roof, base + out * 2.f + glm::vec3(0, 5.2f, 0), rot, {15.f, 0.25f, 6.f});
    }
}

void buildStartArch(const TrackLayout& t, engine::Transform& parent) {
    const TrackFrame f = t.frameAt(0);
    const glm::quat rot = facing(f.forward);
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
        c.addComponent<engine::BoxCollider>(glm::vec3(0.7f, 6.f, 0.7f));
        c.setTag("Wall");
    }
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
        c.addComponent<engine::BoxCollider>(glm::vec3(0.45f, 0.7f, 0.45f));
    }
}
}  // namespace

void buildScenery(const TrackLayout& t) {
    auto& root = GameObject::create("Scenery");
    buildTrees(t, root.transform());
    buildStands(t, root.transform());
    buildStartArch(t, root.transform());
    buildObstacles(t, root.transform());
}

}  // namespace scenes
