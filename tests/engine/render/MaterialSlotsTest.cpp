/*
 * Checks how renderers share materials and come to own them. A write through sharedMaterial() is
 * seen by each renderer given that material, while material() first swaps in a private copy and
 * returns the same copy afterwards. A clone starts out sharing its source's material and parts
 * from it the same way.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::MeshRenderer;

TEST(MaterialSlots, SharedMaterialsChangeEveryUserAndOwnCopiesOnlyOne) {
    engine::Engine e;
    auto shared = engine::makeMaterial({1, 0, 0, 1});
    auto& a = GameObject::create("A").addComponent<MeshRenderer>(engine::MeshFactory::box(), shared);
    auto& b = GameObject::create("B").addComponent<MeshRenderer>(engine::MeshFactory::box(), shared);

    a.sharedMaterial()->color = {0, 0, 1, 1};
    EXPECT_EQ(b.sharedMaterial()->color, glm::vec4(0, 0, 1, 1));

    a.material()->color = {0, 1, 0, 1};
    EXPECT_NE(a.sharedMaterial(), shared);  // a now draws with its own copy
    EXPECT_EQ(b.sharedMaterial()->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(a.material(), a.materials()[0].get());  // the copy is made once

    // An instantiated copy starts with what it was copied with and makes its own on demand.
    auto& clone = engine::instantiate(a.gameObject());
    auto* c = clone.getComponent<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sharedMaterial(), a.sharedMaterial());
    c->material()->color = {1, 1, 1, 1};
    EXPECT_EQ(a.material()->color, glm::vec4(0, 1, 0, 1));
}

// With no materials a slot gives null, so callers must allow for that. With two, slot 3 is past
// the end and falls back to the last one instead of null.
TEST(MaterialSlots, MissingSlotsReuseTheLastMaterial) {
    engine::Engine e;
    auto& r = GameObject::create("R").addComponent<MeshRenderer>();
    EXPECT_EQ(r.materialForSlot(0), nullptr);
    auto first = engine::makeMaterial(glm::vec4(1)), second = engine::makeMaterial(glm::vec4(0.5f));
    r.setSharedMaterials({first, second});
    EXPECT_EQ(r.materialForSlot(0), first.get());
    EXPECT_EQ(r.materialForSlot(3), second.get());
}
