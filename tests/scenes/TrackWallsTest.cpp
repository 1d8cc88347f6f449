// The walls along every course's edges and its bridges are solid all the way: every point
// just behind a wall's face, the whole length of both edges and across the ends of each
// bridge, is inside one of the wall's blocks, from below the road to the wall's top. Nothing
// solid stands in a road's way, over it where the course crosses itself included, and the
// land never comes up through a road.
#include "TrackRaces.h"

#include "scenes/tracks/TrackLayout.h"
#include "scenes/tracks/TrackMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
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

class TrackWallsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        const auto loaded = scenes::TrackLayout::load(GetParam(), error);
        ASSERT_TRUE(loaded) << error;
        layout = *loaded;
        parapet = layout.bridges().empty() ? 0.f : layout.bridges()[0].wallHeight;
    }

    /// The blocks of one side's edge wall and parapets; `edgeBlocks` counts the edge wall's.
    std::vector<WallBlock> wallBlocks(int side, std::size_t* edgeBlocks = nullptr) const {
        std::vector<WallBlock> blocks = scenes::edgeWall(layout, side, parapet, true).blocks;
        for (const auto& piece : scenes::edgeWallPieces(layout, side, scenes::kEdgeWallHeight)) {
            blocks.insert(blocks.end(), piece.blocks.begin(), piece.blocks.end());
            if (edgeBlocks) *edgeBlocks += piece.blocks.size();
        }
        return blocks;
    }

    scenes::TrackLayout layout;
    float parapet = 0;
};

TEST_P(TrackWallsTest, BothEdgesAndTheBridgesAreWalledWithoutAGapFromBelowTheRoadToTheTop) {
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        std::size_t edgeBlocks = 0;
        const std::vector<WallBlock> blocks = wallBlocks(side, &edgeBlocks);
        // Straight stretches and gentle bends are single long blocks: fewer than the 2 m rings
        // of the road by far, even on a twisting course.
        EXPECT_LT(static_cast<float>(edgeBlocks), 0.6f * layout.length() / 2.f);

        const float face = static_cast<float>(side) * (layout.width() / 2 + scenes::kWallInset);
        const float behind = static_cast<float>(side) * 0.05f;
        int gaps = 0;
        for (float s = 0; s < layout.length(); s += 0.5f) {
            const float height = layout.onBridge(s) ? parapet : scenes::kEdgeWallHeight;
            for (float up : {-0.5f, 0.1f, height - 0.05f}) {
                const glm::vec3 p = layout.pointAt(s, face + behind) + glm::vec3(0, up, 0);
                if (!insideAny(blocks, p) && ++gaps <= 5)
                    ADD_FAILURE() << "no wall at s = " << s << ", " << up << " m up";
            }
        }
        EXPECT_EQ(gaps, 0);
    }
}

// Across the whole road and kerbs, from the tyres to over a rider's head, every metre of the
// lap: no wall block or support of any stretch (the deck's over the road below included).
TEST_P(TrackWallsTest, NothingSolidStandsInTheRoadsWayAnywhere) {
    std::vector<WallBlock> solid = scenes::overpassSupports(layout);
    for (int side : {-1, 1}) {
        const auto blocks = wallBlocks(side);
        solid.insert(solid.end(), blocks.begin(), blocks.end());
    }
    const float reach = layout.width() / 2 + scenes::kWallInset - 0.1f;
    int blocked = 0;
    for (float s = 0; s < layout.length(); s += 1.f)
        for (float across = -reach; across <= reach + 1e-3f; across += reach / 4)
            for (float up : {0.3f, 1.2f, 2.4f, 3.6f}) {
                const glm::vec3 p = layout.pointAt(s, across) + glm::vec3(0, up, 0);
                if (insideAny(solid, p) && ++blocked <= 5)
                    ADD_FAILURE() << "a block stands on the road at s = " << s << ", " << across << " m across, " << up
                                  << " m up";
            }
    EXPECT_EQ(blocked, 0);
}

// The land as its tiles draw and collide it: the triangles between their grid points, looked
// up at any x, z.
class LandSurface {
public:
    explicit LandSurface(const scenes::TrackLayout& t) {
        const auto tiles = scenes::terrainTiles(t);
        for (const auto& tile : tiles)
            for (const glm::vec3& v : tile.colliderVertices) origin_ = glm::min(origin_, glm::vec2(v.x, v.z));
        for (const auto& tile : tiles)
            for (const glm::vec3& v : tile.colliderVertices)
                heights_[{std::lround((v.x - origin_.x) / kCell), std::lround((v.z - origin_.y) / kCell)}] = v.y;
    }
    static constexpr float kCell = 7.f;  // the tiles' grid

    float heightAt(float x, float z) const {
        const float gx = (x - origin_.x) / kCell, gz = (z - origin_.y) / kCell;
        const long i = std::lround(std::floor(gx)), j = std::lround(std::floor(gz));
        const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
        const auto at = [&](long di, long dj) { return heights_.at({i + di, j + dj}); };
        // Each cell is two triangles split from its (0, 0) corner to its (1, 1) corner.
        if (fz >= fx) return at(0, 0) + fz * (at(0, 1) - at(0, 0)) + fx * (at(1, 1) - at(0, 1));
        return at(0, 0) + fx * (at(1, 0) - at(0, 0)) + fz * (at(1, 1) - at(1, 0));
    }

private:
    std::map<std::pair<long, long>, float> heights_;
    glm::vec2 origin_{1e9f};
};

TEST_P(TrackWallsTest, TheLandNeverComesUpThroughTheRoad) {
    const LandSurface land(layout);
    const float reach = layout.width() / 2 + scenes::kWallInset;
    int through = 0;
    for (float s = 0; s < layout.length(); s += 1.f)
        for (float across = -reach; across <= reach + 1e-3f; across += reach / 4) {
            const glm::vec3 p = layout.pointAt(s, across);
            if (land.heightAt(p.x, p.z) > p.y && ++through <= 5)
                ADD_FAILURE() << "the land is " << land.heightAt(p.x, p.z) - p.y << " m over the road at s = " << s
                              << ", " << across << " m across";
        }
    EXPECT_EQ(through, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackWallsTest, ::testing::ValuesIn(solidtest::kTracks),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
