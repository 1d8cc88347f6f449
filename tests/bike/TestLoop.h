#pragma once
// A closed loop of about 330 m on the flat, with node triggers the way the track builder places
// them: two straights along z (x = 0 and x = 65, z from -40 to 40) joined by two wide bends.
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace bike_test {

inline const char* testLoop = R"({
  "name": "TestLoop", "width": 10, "nodeSpacing": 20,
  "points": [[0, -40, 0], [0, 40, 0], [20, 65, 0], [45, 65, 0], [65, 40, 0],
             [65, -40, 0], [45, -65, 0], [20, -65, 0]]
})";

struct Course {
    scenes::TrackLayout layout;
    int nodes = 0;
};

// Node triggers across the road, named and tagged the way the track builder places them.
inline Course buildCourse() {
    std::string error;
    auto layout = scenes::TrackLayout::parse(testLoop, error);
    EXPECT_TRUE(layout) << error;
    Course c{*layout, 0};
    for (float s : c.layout.nodeDistances()) {
        const scenes::TrackFrame f = c.layout.frameAt(s);
        engine::GameObject& node = engine::GameObject::create("node_" + std::to_string(++c.nodes));
        node.setTag(std::to_string(c.nodes));
        node.transform().setPositionAndRotation(f.position + glm::vec3(0.f, 1.f, 0.f),
                                                engine::mathf::lookRotation(f.forward));
        auto& box = node.addComponent<engine::BoxCollider>(glm::vec3(c.layout.width() + 4.f, 3.f, 1.f));
        box.setTrigger(true);
    }
    return c;
}

}  // namespace bike_test
