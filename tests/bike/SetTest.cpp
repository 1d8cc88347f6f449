// Laying a node path onto the ground: every node ends regularOffset above what lies under it.
#include "bike/Set.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

engine::GameObject& box(const glm::vec3& centre, const glm::vec3& size, bool trigger = false) {
    auto& o = engine::GameObject::create("box");
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>(size).setTrigger(trigger);
    return o;
}

TEST(SetTest, Set1PutsEveryNodeRegularOffsetAboveTheGroundUnderItAndLeavesTheRestAlone) {
    engine::Engine e;
    box({0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});      // the floor, its top at 0
    box({10.f, 1.f, 0.f}, {4.f, 2.f, 4.f});         // a step up to 2
    box({-10.f, 3.f, 0.f}, {4.f, 2.f, 4.f}, true);  // a trigger is not ground
    auto& root = engine::GameObject::create("RestartNodes");
    root.transform().setPosition({0.f, 5.f, 0.f});
    auto node = [&](const glm::vec3& at, engine::Transform* parent) -> engine::Transform& {
        auto& n = engine::GameObject::create("n", parent ? parent : &root.transform());
        n.transform().setPosition(at);
        return n.transform();
    };
    engine::Transform& high = node({0.f, 7.f, 3.f}, nullptr);
    engine::Transform& low = node({5.f, 0.2f, -2.f}, nullptr);  // hanging too low: raised
    engine::Transform& onStep = node({10.f, 6.f, 1.f}, &high);  // nested under another node
    engine::Transform& underTrigger = node({-10.f, 9.f, 0.f}, nullptr);
    engine::Transform& offTheFloor = node({60.f, 4.f, 0.f}, nullptr);  // nothing below it
    engine::Transform& hidden = node({2.f, 9.f, 2.f}, nullptr);
    hidden.gameObject().setActive(false);

    auto& set = root.addComponent<bike::Set>();
    set.Set1();

    EXPECT_EQ(set.path.get(), &root.transform());
    EXPECT_EQ(set.nodes.size(), 5u);
    struct Expect {
        engine::Transform* node;
        glm::vec3 at;
    };
    for (const Expect& x : {Expect{&high, {0.f, 1.3f, 3.f}},
                            {&low, {5.f, 1.3f, -2.f}},
                            {&onStep, {10.f, 3.3f, 1.f}},
                            {&underTrigger, {-10.f, 1.3f, 0.f}},
                            {&offTheFloor, {60.f, 4.f, 0.f}},
                            {&hidden, {2.f, 9.f, 2.f}}})
        EXPECT_NEAR(glm::distance(x.node->position(), x.at), 0.f, 1e-4f) << x.at.x << ' ' << x.at.z;
    EXPECT_EQ(root.transform().position(), glm::vec3(0.f, 5.f, 0.f));  // the root is not a node

    bike::Set::regularOffset = 0.5f;  // the height is one value for every path
    set.Set1();
    EXPECT_NEAR(high.position().y, 0.5f, 1e-4f);
    bike::Set::regularOffset = 1.3f;
}

}  // namespace
