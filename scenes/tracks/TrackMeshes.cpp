#include "scenes/tracks/TrackMeshes.h"

#include "engine/render/Mesh.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
constexpr float kRoadStep = 2.f;
constexpr float kRoadLift = 0.02f;  // the deck's surface over the centre line
// Road and walls come in pieces of this many rings, the land in tiles: a ray or a camera
// then only ever looks at the pieces near it.
constexpr int kRingsPerPiece = 24;

struct Builder {
    std::vector<glm::vec3> pos;
    std::vector<glm::vec4> col;
    std::vector<std::uint32_t> idx;
    std::uint32_t add(const glm::vec3& p, const glm::vec4& c) {
        pos.push_back(p);
        col.push_back(c);
        return static_cast<std::uint32_t>(pos.size() - 1);
    }
    // Two triangles a-b-c, a-c-d, wound clockwise seen from the face's front.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        idx.insert(idx.end(), {a, b, c, a, c, d});
    }
    TrackSurface finish(const char* name, bool flat) {
        TrackSurface s;
        pos.shrink_to_fit();
        col.shrink_to_fit();
        idx.shrink_to_fit();
        s.colliderVertices = pos;
        s.colliderIndices = idx;
        s.mesh = std::make_shared<engine::Mesh>(name);
        s.mesh->setPositions(std::move(pos));
        s.mesh->setColors(std::move(col));
        s.mesh->setIndices(0, std::move(idx));
        // Faceted surfaces get their face normals when drawn; the shared vertices stay small.
        if (flat) s.mesh->setFaceted(true);
        else s.mesh->recalculateNormals();
        return s;
    }
};

int ringCount(const TrackLayout& t) { return std::max(8, static_cast<int>(std::round(t.length() / kRoadStep))); }
float ringS(const TrackLayout& t, int i) {
    return t.length() * static_cast<float>(i) / static_cast<float>(ringCount(t));
}

const glm::vec4 kKerbWhite{0.95f, 0.95f, 0.93f, 1.f};
const glm::vec4 kConcrete{0.72f, 0.70f, 0.66f, 1.f};

glm::vec4 opaque(const glm::vec3& c) { return {c, 1.f}; }
// The kerb's colours alternate every other ring.
glm::vec4 kerbColour(const TrackLayout& t, int ring) { return (ring / 2) % 2 ? opaque(t.palette().kerb) : kKerbWhite; }
}  // namespace

std::vector<TrackSurface> roadSurfaces(const TrackLayout& t) {
    std::vector<TrackSurface> out;
    const int n = ringCount(t);
    const float half = t.width() / 2;
    // Across the road: kerb, asphalt, kerb. Kerbs alternate colour every other ring.
    // The kerbs reach the walls' faces: riding along a wall is riding on the road.
    const float across[] = {-half - kWallInset, -half, half, half + kWallInset};
    for (int first = 0; first < n; first += kRingsPerPiece) {
        Builder b;
        const int last = std::min(first + kRingsPerPiece, n);  // the piece's last ring is the next one's first
        for (int i = first; i <= last; ++i) {
            const TrackFrame f = t.frameAt(ringS(t, i));
            const glm::vec4 kerb = kerbColour(t, i);
            for (int k = 0; k < 4; ++k) {
                const bool isKerb = k == 0 || k == 3;
                b.add(f.position + f.right * across[k] + glm::vec3(0, kRoadLift + (isKerb ? 0.04f : 0.f), 0),
                      isKerb ? kerb : opaque(t.palette().road));
            }
        }
        for (int r = 0; r < last - first; ++r) {
            const std::uint32_t r0 = static_cast<std::uint32_t>(r * 4), r1 = r0 + 4;
            for (std::uint32_t k = 0; k < 3; ++k) b.quad(r0 + k, r1 + k, r1 + k + 1, r0 + k + 1);
        }
        out.push_back(b.finish("Road", false));
    }
    // Bridge decks get a visible underside.
    for (const BridgeSpan& span : t.bridges()) {
        Builder b;
        int rings = 0;
        for (float s = span.from; s <= span.to + 1e-3f; s += kRoadStep, ++rings) {
            const TrackFrame f = t.frameAt(s);
            for (float side : {-1.f, 1.f})
                b.add(f.position + f.right * side * (half + 0.8f) - glm::vec3(0, kDeckDepth, 0), kConcrete);
        }
        for (int r = 0; r + 1 < rings; ++r) {
            const std::uint32_t a = static_cast<std::uint32_t>(r * 2), c = a + 2;
            b.quad(a + 1, c + 1, c, a);  // seen from below
        }
        out.push_back(b.finish("BridgeDeck", false));
    }
    return out;
}

namespace {
// A segment of the wall between two rings belongs to the bridges' parapets when either end is
// on a bridge, and to the edge wall when either end is off one: the segments where a bridge
// begins and ends are in both, so the walls meet without a gap.
bool segmentInWall(const TrackLayout& t, float s0, float s1, bool onlyBridges) {
    return onlyBridges ? t.onBridge(s0) || t.onBridge(s1) : !(t.onBridge(s0) && t.onBridge(s1));
}

// The block between two points of the wall's centre line (at road height). Each block is
// longer than its segment by the wall's thickness, so neighbours overlap round the bends.
WallBlock wallBlock(const glm::vec3& p0, const glm::vec3& p1, float height) {
    const glm::vec3 along = p1 - p0;
    const glm::vec3 z = glm::normalize(along);
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), z));
    const glm::vec3 y = glm::cross(z, x);
    WallBlock b;
    b.rotation = glm::quat_cast(glm::mat3(x, y, z));
    const float top = height + kFenceAboveWall;
    b.size = {kWallThickness, top + kWallFooting, glm::length(along) + kWallThickness};
    b.centre = (p0 + p1) * 0.5f + y * ((top - kWallFooting) / 2);
    return b;
}

// How far a wall's curve may stray from the straight block that stands for it, m.
constexpr float kBlockTolerance = 0.04f;

float distanceFromLine(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float along = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * along));
}

// The blocks of the wall's segments from ring `first` to ring `last`: each runs straight over
// as many segments as the wall's centre line (`middle` m across) stays within kBlockTolerance
// of it, so a straight stretch is one long block and a bend many short ones.
void addWallBlocks(const TrackLayout& t, float middle, float height, bool onlyBridges, int first, int last,
                   std::vector<WallBlock>& out) {
    const auto at = [&](int i) { return t.pointAt(ringS(t, i), middle); };
    const auto inWall = [&](int i) { return segmentInWall(t, ringS(t, i), ringS(t, i + 1), onlyBridges); };
    const auto straight = [&](int from, int to) {
        for (int k = from + 1; k < to; ++k)
            if (distanceFromLine(at(k), at(from), at(to)) > kBlockTolerance) return false;
        return true;
    };
    for (int i = first; i < last;) {
        if (!inWall(i)) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < last && inWall(j) && straight(i, j + 1)) ++j;
        out.push_back(wallBlock(at(i), at(j), height));
        i = j;
    }
}

TrackWall wallPiece(const TrackLayout& t, int side, float height, bool onlyBridges, int first, int last) {
    Builder b;
    TrackWall wall;
    const float sign = static_cast<float>(side);
    const float inner = sign * (t.width() / 2 + kWallInset),
                outer = sign * (t.width() / 2 + kWallInset + kWallThickness);
    const float middle = (inner + outer) / 2;
    const glm::vec3 up{0, height, 0}, footing{0, 0.3f, 0};
    for (int i = first; i < last; ++i) {
        const float s0 = ringS(t, i), s1 = ringS(t, i + 1);
        if (!segmentInWall(t, s0, s1, onlyBridges)) continue;
        const glm::vec4 c = onlyBridges ? kConcrete : kerbColour(t, i);
        // Seen from the road: the face, the top and the outer face, each way round.
        const glm::vec3 in0 = t.pointAt(s0, inner), in1 = t.pointAt(s1, inner);
        const glm::vec3 out0 = t.pointAt(s0, outer), out1 = t.pointAt(s1, outer);
        const glm::vec3 corners[][4] = {{in0 - footing, in0 + up, in1 + up, in1 - footing},
                                        {in0 + up, out0 + up, out1 + up, in1 + up},
                                        {out0 + up, out0 - footing, out1 - footing, out1 + up}};
        for (const auto& q : corners) {
            const std::uint32_t a = b.add(q[0], c), bb = b.add(q[1], c), cc = b.add(q[2], c), d = b.add(q[3], c);
            b.quad(a, bb, cc, d);
            b.quad(d, cc, bb, a);
        }
    }
    addWallBlocks(t, middle, height, onlyBridges, first, last, wall.blocks);
    wall.mesh = b.finish(onlyBridges ? "BridgeWall" : "EdgeWall", true).mesh;
    return wall;
}
}  // namespace

TrackWall edgeWall(const TrackLayout& t, int side, float height, bool onlyBridges) {
    return wallPiece(t, side, height, onlyBridges, 0, ringCount(t));
}

std::vector<TrackWall> edgeWallPieces(const TrackLayout& t, int side, float height) {
    std::vector<TrackWall> out;
    const int n = ringCount(t);
    for (int first = 0; first < n; first += kRingsPerPiece) {
        TrackWall piece = wallPiece(t, side, height, false, first, std::min(first + kRingsPerPiece, n));
        if (!piece.blocks.empty()) out.push_back(std::move(piece));
    }
    return out;
}

float terrainHeightAt(const TrackLayout& t, float x, float z) {
    // The land follows the road it lies by; under a deck over the course, the road below.
    const float s = t.nearestGroundS(x, z);
    const TrackFrame f = t.frameAt(s);
    const float d = glm::length(glm::vec2(x - f.position.x, z - f.position.z));
    const float half = t.width() / 2 + 1.5f;
    const float hills =
        1.5f + 9.f * stb_perlin_fbm_noise3(x * 0.011f, 0.f, z * 0.011f, 2.f, 0.5f, 4) + std::max(0.f, d - 90.f) * 0.12f;
    const float ground = f.position.y - 0.25f;
    const float blend = std::clamp((d - half) / 45.f, 0.f, 1.f);
    float h = glm::mix(ground, std::max(hills, ground - 2.f), blend * blend * (3 - 2 * blend));
    if (t.onBridge(s)) {
        // A river valley under the bridge: the land drops away beside and below the deck.
        const float valley = std::clamp(1.f - d / 40.f, 0.f, 1.f);
        h = glm::mix(h, -4.f, valley);
    }
    return h;
}

namespace {
// Grass by the road turning to the hills' colour some 8 m up, the shore's in a river valley.
glm::vec4 landColour(const TrackPalette& p, float h) {
    if (h < -2.f) return opaque(p.shore);
    return opaque(p.grass + (p.hills - p.grass) * std::clamp(0.12f * h, -0.4f, 1.f));
}
}  // namespace

std::vector<TrackSurface> terrainTiles(const TrackLayout& t) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (float s = 0; s < t.length(); s += 10) {
        const glm::vec3 p = t.pointAt(s);
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    lo -= glm::vec2(160.f);
    hi += glm::vec2(160.f);
    constexpr float kCell = 7.f;
    constexpr int kTileCells = 16;
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / kCell)),
              nz = static_cast<int>(std::ceil((hi.y - lo.y) / kCell));
    std::vector<TrackSurface> out;
    for (int tj = 0; tj < nz; tj += kTileCells)
        for (int ti = 0; ti < nx; ti += kTileCells) {
            const int cx = std::min(kTileCells, nx - ti), cz = std::min(kTileCells, nz - tj);
            Builder b;
            for (int j = 0; j <= cz; ++j)
                for (int i = 0; i <= cx; ++i) {
                    const float x = lo.x + static_cast<float>(ti + i) * kCell,
                                z = lo.y + static_cast<float>(tj + j) * kCell;
                    const float h = terrainHeightAt(t, x, z);
                    b.add({x, h, z}, landColour(t.palette(), h));
                }
            for (int j = 0; j < cz; ++j)
                for (int i = 0; i < cx; ++i) {
                    const std::uint32_t a = static_cast<std::uint32_t>(j * (cx + 1) + i);
                    const std::uint32_t up = a + static_cast<std::uint32_t>(cx + 1);
                    b.quad(a, up, up + 1, a + 1);
                }
            out.push_back(b.finish("Land", true));
        }
    return out;
}

std::vector<WallBlock> overpassSupports(const TrackLayout& t) {
    std::vector<WallBlock> out;
    const float under = t.width() / 2 + kWallInset + kWallThickness / 2;  // below the parapets
    const float clear = t.width() / 2 + kWallInset + kWallThickness + kSupportSize;
    for (const BridgeSpan& span : t.bridges()) {
        if (!span.overRoad) continue;
        for (float s = span.from + kSupportSpacing / 2; s < span.to; s += kSupportSpacing)
            for (float side : {-1.f, 1.f}) {
                const glm::vec3 top = t.pointAt(s, side * under) - glm::vec3(0, kDeckDepth, 0);
                const TrackFrame below = t.frameAt(t.nearestGroundS(top.x, top.z));
                const bool onRoadBelow = below.position.y < top.y - kMinCrossingClearance / 2 &&
                                         std::fabs(glm::dot(top - below.position, below.right)) < clear;
                const float foot = terrainHeightAt(t, top.x, top.z) - 0.5f;
                if (onRoadBelow || top.y - foot < 1.f) continue;
                WallBlock b;
                b.centre = {top.x, (top.y + foot) / 2, top.z};
                const glm::vec3 across = t.frameAt(s).right, up{0, 1, 0};
                b.rotation = glm::quat_cast(glm::mat3(across, up, glm::cross(across, up)));
                b.size = {kSupportSize, top.y - foot, kSupportSize};
                out.push_back(b);
            }
    }
    return out;
}

std::shared_ptr<engine::Mesh> centreLine(const TrackLayout& t) {
    Builder b;
    const glm::vec4 white{1, 1, 1, 1};
    for (float s = 0; s + 3 < t.length(); s += 8) {
        const TrackFrame f0 = t.frameAt(s), f1 = t.frameAt(s + 3);
        const glm::vec3 lift{0, kRoadLift + 0.015f, 0};
        const std::uint32_t a = b.add(f0.position - f0.right * 0.12f + lift, white);
        const std::uint32_t c = b.add(f1.position - f1.right * 0.12f + lift, white);
        const std::uint32_t d = b.add(f1.position + f1.right * 0.12f + lift, white);
        const std::uint32_t e = b.add(f0.position + f0.right * 0.12f + lift, white);
        b.quad(a, c, d, e);
    }
    return b.finish("CentreLine", false).mesh;
}

}  // namespace scenes
