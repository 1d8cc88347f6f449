// The walls along the classic course's edges and its bridge are solid all the way: every
// point just behind a wall's face, the whole length of both edges and across the ends of the
// bridge, is inside one of the wall's blocks, from below the road to the wall's top.
#include "scenes/tracks/TrackLayout.h"
#include "scenes/tracks/TrackMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using scenes::WallBlock;

bool inside(const WallBlock& b, const glm::vec3& p) {
    const glm::vec3 local = glm::inverse(b.rotation) * (p - b.centre);
    return std::fabs(local.x) <= b.size.x / 2 && std::fabs(local.y) <= b.size.y / 2 &&
           std::fabs(local.z) <= b.size.z / 2;
}

bool insideAny(const std::vector<WallBlock>& blocks, const glm::vec3& p) {
    for (const WallBlock& b : blocks)
        if (inside(b, p)) return true;
    return false;
}

TEST(TrackWallsTest, BothEdgesAndTheBridgeAreWalledWithoutAGapFromBelowTheRoadToTheTop) {
    std::string error;
    const auto layout = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(layout) << error;
    ASSERT_FALSE(layout->bridges().empty());
    const float parapet = layout->bridges()[0].wallHeight;

    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        std::vector<WallBlock> blocks = scenes::edgeWall(*layout, side, parapet, true).blocks;
        std::size_t edgeBlocks = 0;
        for (const auto& piece : scenes::edgeWallPieces(*layout, side, scenes::kEdgeWallHeight)) {
            blocks.insert(blocks.end(), piece.blocks.begin(), piece.blocks.end());
            edgeBlocks += piece.blocks.size();
        }
        // Straight stretches are single long blocks: far fewer than the 2 m rings of the road.
        EXPECT_LT(edgeBlocks, static_cast<std::size_t>(layout->length() / 2.f / 2.f));

        const float face = static_cast<float>(side) * (layout->width() / 2 + scenes::kWallInset);
        const float behind = static_cast<float>(side) * 0.05f;
        int gaps = 0;
        for (float s = 0; s < layout->length(); s += 0.5f) {
            const float height = layout->onBridge(s) ? parapet : scenes::kEdgeWallHeight;
            for (float up : {-0.5f, 0.1f, height - 0.05f}) {
                const glm::vec3 p = layout->pointAt(s, face + behind) + glm::vec3(0, up, 0);
                if (!insideAny(blocks, p) && ++gaps <= 5)
                    ADD_FAILURE() << "no wall at s = " << s << ", " << up << " m up";
            }
            // And none stands on the road.
            EXPECT_FALSE(insideAny(blocks, layout->pointAt(s, face - behind * 2) + glm::vec3(0, 0.5f, 0))) << s;
        }
        EXPECT_EQ(gaps, 0);
    }
}

}  // namespace
