#pragma once
// The meshes of a track, swept along its layout: the road, the low walls at its edges, the
// bridge parapets and the land around it. Each comes as render data and as the triangle list
// its collider is built from, so what the riders see is what they ride on.
#include "scenes/tracks/TrackLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace scenes {

struct TrackSurface {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> colliderVertices;
    std::vector<std::uint32_t> colliderIndices;
};

/// One solid block of a wall: a box of `size` (full, m) at `centre`, turned by `rotation`
/// (its z along the course, its x across it, its y up).
struct WallBlock {
    glm::vec3 centre{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 size{1.f};
};

/// A stretch of wall: what it looks like and the blocks that make it solid.
struct TrackWall {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<WallBlock> blocks;
};

/// How the walls along the road edges stand: their face towards the road is kWallInset past
/// the road's edge, they are kWallThickness thick and reach kWallFooting below the road.
inline constexpr float kWallInset = 0.75f;
inline constexpr float kWallThickness = 0.6f;
inline constexpr float kWallFooting = 1.f;
/// The solid blocks reach this much higher than the wall that is drawn, m: a bicycle that
/// rides up a wall at speed meets an unseen fence there instead of going over into the
/// valley.
inline constexpr float kFenceAboveWall = 1.8f;
/// Height of the walls off the bridges, over the road, m.
inline constexpr float kEdgeWallHeight = 1.2f;

/// How deep a bridge's deck is under its road, m; the supports of a deck over the course stand
/// this far apart along it, kSupportSize square, under its parapets where the road below
/// leaves room.
inline constexpr float kDeckDepth = 0.9f;
inline constexpr float kSupportSpacing = 9.f;
inline constexpr float kSupportSize = 1.1f;

/// The road deck in pieces along the course, then each bridge's deck underside.
std::vector<TrackSurface> roadSurfaces(const TrackLayout& t);
/// The wall along one edge (side -1 left, +1 right) off the bridges (with `onlyBridges`,
/// along the bridges only: their parapets), `height` m over the road. The two overlap where
/// a bridge begins and ends, so that no gap opens between them.
TrackWall edgeWall(const TrackLayout& t, int side, float height, bool onlyBridges);
/// The edge wall off the bridges, in pieces along the course.
std::vector<TrackWall> edgeWallPieces(const TrackLayout& t, int side, float height);
/// The land in tiles: flat under the road, rising into hills away from it, a valley under bridges.
std::vector<TrackSurface> terrainTiles(const TrackLayout& t);
/// Height of the land at x, z (the same function the terrain mesh samples).
float terrainHeightAt(const TrackLayout& t, float x, float z);
/// The supports of the decks that carry the course over itself: from the land to the deck.
std::vector<WallBlock> overpassSupports(const TrackLayout& t);
/// A dashed centre line, slightly above the road.
std::shared_ptr<engine::Mesh> centreLine(const TrackLayout& t);

}  // namespace scenes
