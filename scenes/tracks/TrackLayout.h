#pragma once
// The geometry of a track, read from its data file: a closed centre line through the control
// points (a Catmull-Rom loop), measured by distance along it, and everything the builder and
// the race place along it: waypoint nodes, the start grid, routes for the riders, bridge spans.
// Distances s are metres along the centre line from the start line, wrapping at length().
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace scenes {

struct TrackFrame {
    glm::vec3 position;  // on the centre line, road surface
    glm::vec3 forward;   // along the course
    glm::vec3 right;     // across the road, level
};

struct BridgeSpan {
    float from = 0, to = 0;  // distances along the course
    float wallHeight = 1.1f;
    bool overRoad = false;  // it carries the course over itself ("crosses": "road"), else over water
};

/// How far a deck that crosses the course stands over the road under it at least, m: the
/// lower road's walls, its riders and its waypoint volumes all pass beneath the deck's.
inline constexpr float kMinCrossingClearance = 6.f;

/// A track's colours (the "palette" block of its file; each [r, g, b] from 0 to 1). Absent
/// ones keep the classic course's look.
struct TrackPalette {
    glm::vec3 grass{0.32f, 0.55f, 0.24f};  // the land by the road
    glm::vec3 hills{0.32f, 0.80f, 0.24f};  // the land as it rises
    glm::vec3 shore{0.62f, 0.56f, 0.42f};  // the valley floor by the water
    glm::vec3 road{0.30f, 0.31f, 0.34f};
    glm::vec3 kerb{0.86f, 0.18f, 0.16f};  // with white
    glm::vec3 leaves{0.16f, 0.52f, 0.22f};
    glm::vec3 bark{0.45f, 0.30f, 0.18f};
    glm::vec3 rock{0.52f, 0.51f, 0.49f};
    glm::vec3 water{0.25f, 0.55f, 0.85f};
    glm::vec3 sky{0.25f, 0.52f, 0.95f};        // overhead
    glm::vec3 horizon{0.78f, 0.90f, 1.0f};     // and the fog
    glm::vec3 farGround{0.55f, 0.62f, 0.58f};  // below the horizon, past the land
    float fogStart = 90.f, fogEnd = 420.f;     // m from the camera
};

/// What the trees look like: pointed firs or round broadleaf crowns.
enum class TreeKind { fir, round };

struct TrackPlacement {
    float s = 0;       // distance along the course
    float offset = 0;  // metres right of the centre line
};

class TrackLayout {
public:
    /// Reads a track file's text; nothing (and why, in `error`: the field at fault) when it is
    /// not a usable course. Every field's type is checked, and a course is bounded: at most 200
    /// points, 2 km from the origin, 200 m up or down, 4 km round. A course that runs into
    /// itself is refused unless a deck ("crosses": "road") carries one road over the other
    /// with kMinCrossingClearance beneath it.
    static std::optional<TrackLayout> parse(const std::string& json, std::string& error);
    /// Reads data/tracks/<name>.json.
    static std::optional<TrackLayout> load(const std::string& name, std::string& error);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float width() const { return width_; }
    std::uint32_t scenerySeed() const { return scenerySeed_; }

    /// The centre line at distance s (wraps around the lap).
    TrackFrame frameAt(float s) const;
    /// A point `offset` metres right of the centre line at s.
    glm::vec3 pointAt(float s, float offset = 0) const;
    /// Distance along the course of the centre-line point nearest to `p` (height counts, so
    /// where the course crosses itself the level `p` is on wins).
    float nearestS(const glm::vec3& p) const;
    /// Distance of the centre-line point horizontally nearest to x, z that the land follows:
    /// decks over the road are passed over (the land under them follows the road below).
    float nearestGroundS(float x, float z) const;

    /// Distances of the waypoint nodes: node 1 at the start line, evenly spaced.
    std::vector<float> nodeDistances() const;
    /// Grid slots behind the start line, front row first (`count` racers, three abreast).
    std::vector<TrackFrame> startGrid(int count) const;
    /// A rider's line: points every `spacing` m around the lap, `offset` m right of centre.
    std::vector<glm::vec3> route(float offset, float spacing) const;

    const std::vector<BridgeSpan>& bridges() const { return bridges_; }
    bool onBridge(float s) const;
    /// On a deck that carries the course over itself.
    bool onOverpass(float s) const;
    const std::vector<TrackPlacement>& barriers() const { return barriers_; }
    const std::vector<TrackPlacement>& cones() const { return cones_; }
    const std::vector<std::pair<float, float>>& itemSpots() const { return itemSpots_; }
    const std::vector<TrackPlacement>& stands() const { return stands_; }
    int treeCount() const { return treeCount_; }
    TreeKind treeKind() const { return treeKind_; }
    int rockCount() const { return rockCount_; }
    const TrackPalette& palette() const { return palette_; }
    float nodeSpacing() const { return nodeSpacing_; }

private:
    void sample(const std::vector<glm::vec3>& controls);
    float wrap(float s) const;
    float nearest(float x, float y, float z, bool heightCounts, bool skipOverpasses) const;
    std::string runsIntoItself() const;

    std::string name_;
    float width_ = 10;
    float nodeSpacing_ = 25;
    float length_ = 0;
    std::uint32_t scenerySeed_ = 1;
    int treeCount_ = 0;
    TreeKind treeKind_ = TreeKind::fir;
    int rockCount_ = 0;
    TrackPalette palette_;
    std::vector<glm::vec3> samples_;    // centre line every ~kStep metres of curve parameter
    std::vector<float> sampleS_;        // distance of each sample
    std::vector<bool> sampleOverRoad_;  // each sample on a deck over the course
    std::vector<BridgeSpan> bridges_;
    std::vector<TrackPlacement> barriers_, cones_, stands_;
    std::vector<std::pair<float, float>> itemSpots_;
};

}  // namespace scenes
