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
};

struct TrackPlacement {
    float s = 0;       // distance along the course
    float offset = 0;  // metres right of the centre line
};

class TrackLayout {
public:
    /// Reads a track file's text; nothing (and why, in `error`: the field at fault) when it is
    /// not a usable course. Every field's type is checked, and a course is bounded: at most 200
    /// points, 2 km from the origin, 200 m up or down, 4 km round.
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
    /// Distance along the course of the centre-line point nearest to `p` (horizontal).
    float nearestS(const glm::vec3& p) const;

    /// Distances of the waypoint nodes: node 1 at the start line, evenly spaced.
    std::vector<float> nodeDistances() const;
    /// Grid slots behind the start line, front row first (`count` racers, three abreast).
    std::vector<TrackFrame> startGrid(int count) const;
    /// A rider's line: points every `spacing` m around the lap, `offset` m right of centre.
    std::vector<glm::vec3> route(float offset, float spacing) const;

    const std::vector<BridgeSpan>& bridges() const { return bridges_; }
    bool onBridge(float s) const;
    const std::vector<TrackPlacement>& barriers() const { return barriers_; }
    const std::vector<TrackPlacement>& cones() const { return cones_; }
    const std::vector<std::pair<float, float>>& itemSpots() const { return itemSpots_; }
    const std::vector<TrackPlacement>& stands() const { return stands_; }
    int treeCount() const { return treeCount_; }
    float nodeSpacing() const { return nodeSpacing_; }

private:
    void sample(const std::vector<glm::vec3>& controls);
    float wrap(float s) const;

    std::string name_;
    float width_ = 10;
    float nodeSpacing_ = 25;
    float length_ = 0;
    std::uint32_t scenerySeed_ = 1;
    int treeCount_ = 0;
    std::vector<glm::vec3> samples_;  // centre line every ~kStep metres of curve parameter
    std::vector<float> sampleS_;      // distance of each sample
    std::vector<BridgeSpan> bridges_;
    std::vector<TrackPlacement> barriers_, cones_, stands_;
    std::vector<std::pair<float, float>> itemSpots_;
};

}  // namespace scenes
