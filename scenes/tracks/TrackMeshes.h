#pragma once
// The meshes of a track, swept along its layout: the road, the low walls at its edges, the
// bridge parapets and the land around it. Each comes as render data and as the triangle list
// its collider is built from, so what the riders see is what they ride on.
#include "scenes/tracks/TrackLayout.h"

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

/// The road deck in pieces along the course, then each bridge's deck underside.
std::vector<TrackSurface> roadSurfaces(const TrackLayout& t);
/// A low wall along one edge (side -1 left, +1 right) off the bridges (with `onlyBridges`,
/// along the bridges only: their parapets).
TrackSurface edgeWall(const TrackLayout& t, int side, float height, bool onlyBridges);
/// The edge wall off the bridges, in pieces along the course.
std::vector<TrackSurface> edgeWallPieces(const TrackLayout& t, int side, float height);
/// The land in tiles: flat under the road, rising into hills away from it, a valley under bridges.
std::vector<TrackSurface> terrainTiles(const TrackLayout& t);
/// Height of the land at x, z (the same function the terrain mesh samples).
float terrainHeightAt(const TrackLayout& t, float x, float z);
/// A dashed centre line, slightly above the road.
std::shared_ptr<engine::Mesh> centreLine(const TrackLayout& t);

}  // namespace scenes
