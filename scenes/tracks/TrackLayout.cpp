#include "scenes/tracks/TrackLayout.h"

#include "engine/core/DataFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
constexpr int kStepsPerSegment = 64;

glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::vector<TrackPlacement> placements(const nlohmann::json& j, const char* key, float length) {
    std::vector<TrackPlacement> out;
    if (!j.contains(key) || !j[key].is_array()) return out;
    for (const auto& e : j[key]) {
        if (e.is_object() && e.value("at", -1.0) >= 0 && e.value("at", 2.0) <= 1)
            out.push_back({static_cast<float>(e["at"].get<double>()) * length, e.value("offset", 0.f)});
        else if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_number())
            out.push_back({static_cast<float>(std::fmod(e[0].get<double>() + 1.0, 1.0)) * length, e[1].get<float>()});
    }
    return out;
}
}  // namespace

std::optional<TrackLayout> TrackLayout::load(const std::string& name, std::string& error) {
    const auto text = engine::readDataFile("tracks/" + name + ".json");
    if (!text) {
        error = "no track file for " + name;
        return std::nullopt;
    }
    return parse(*text, error);
}

std::optional<TrackLayout> TrackLayout::parse(const std::string& text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "track file is not JSON";
        return std::nullopt;
    }
    std::vector<glm::vec3> controls;
    if (j.contains("points") && j["points"].is_array())
        for (const auto& p : j["points"]) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                error = "a track point must be [x, z, height]";
                return std::nullopt;
            }
            controls.emplace_back(p[0].get<float>(), p[2].get<float>(), p[1].get<float>());
            if (!finite(controls.back())) {
                error = "a track point is not a number";
                return std::nullopt;
            }
        }
    if (controls.size() < 4) {
        error = "a track needs at least 4 points";
        return std::nullopt;
    }
    TrackLayout t;
    t.name_ = j.value("name", std::string("Track"));
    t.width_ = std::clamp(j.value("width", 10.f), 4.f, 40.f);
    t.nodeSpacing_ = std::clamp(j.value("nodeSpacing", 25.f), 5.f, 90.f);
    t.sample(controls);
    if (t.length_ < 50) {
        error = "the course is too short";
        return std::nullopt;
    }
    if (j.contains("bridges") && j["bridges"].is_array())
        for (const auto& b : j["bridges"]) {
            const int from = b.value("fromPoint", -1), to = b.value("toPoint", -1);
            const int n = static_cast<int>(controls.size());
            if (from < 0 || to <= from || to >= n) continue;
            t.bridges_.push_back({t.sampleS_[static_cast<std::size_t>(from * kStepsPerSegment)],
                                  t.sampleS_[static_cast<std::size_t>(to * kStepsPerSegment)],
                                  b.value("wallHeight", 1.1f)});
        }
    t.barriers_ = placements(j, "barriers", t.length_);
    t.cones_ = placements(j, "cones", t.length_);
    if (j.contains("itemSpots") && j["itemSpots"].is_array())
        for (const auto& spot : j["itemSpots"])
            if (spot.is_array() && spot.size() == 2 && spot[0].is_number() && spot[1].is_number())
                t.itemSpots_.emplace_back(spot[0].get<float>() * t.length_, spot[1].get<float>() * t.length_);
    if (j.contains("scenery") && j["scenery"].is_object()) {
        const auto& s = j["scenery"];
        t.scenerySeed_ = s.value("seed", 1u);
        t.treeCount_ = std::clamp(s.value("trees", 0), 0, 2000);
        t.stands_ = placements(s, "stands", t.length_);
    }
    return t;
}

void TrackLayout::sample(const std::vector<glm::vec3>& c) {
    const std::size_t n = c.size();
    samples_.clear();
    sampleS_.clear();
    float s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p0 = c[(i + n - 1) % n];
        const glm::vec3& p1 = c[i];
        const glm::vec3& p2 = c[(i + 1) % n];
        const glm::vec3& p3 = c[(i + 2) % n];
        for (int k = 0; k < kStepsPerSegment; ++k) {
            const glm::vec3 p = catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kStepsPerSegment);
            if (!samples_.empty()) s += glm::length(p - samples_.back());
            samples_.push_back(p);
            sampleS_.push_back(s);
        }
    }
    length_ = s + glm::length(samples_.front() - samples_.back());
}

float TrackLayout::wrap(float s) const {
    float w = std::fmod(s, length_);
    if (w < 0) w += length_;
    return std::isfinite(w) ? w : 0.f;
}

TrackFrame TrackLayout::frameAt(float s) const {
    s = wrap(s);
    const auto it = std::upper_bound(sampleS_.begin(), sampleS_.end(), s);
    const std::size_t hi = static_cast<std::size_t>(it - sampleS_.begin()) % samples_.size();
    const std::size_t lo = (hi + samples_.size() - 1) % samples_.size();
    const float sLo = sampleS_[lo];
    const float sHi = hi == 0 ? length_ : sampleS_[hi];
    const float f = sHi > sLo ? (s - sLo) / (sHi - sLo) : 0.f;
    TrackFrame fr;
    fr.position = glm::mix(samples_[lo], samples_[hi], f);
    glm::vec3 d = samples_[hi] - samples_[lo];
    if (glm::dot(d, d) < 1e-12f) d = {0, 0, 1};
    fr.forward = glm::normalize(d);
    glm::vec3 level{fr.forward.x, 0, fr.forward.z};
    if (glm::dot(level, level) < 1e-8f) level = {0, 0, 1};
    fr.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::normalize(level)));
    return fr;
}

glm::vec3 TrackLayout::pointAt(float s, float offset) const {
    const TrackFrame f = frameAt(s);
    return f.position + f.right * offset;
}

float TrackLayout::nearestS(const glm::vec3& p) const {
    float best = 1e30f, bestS = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const glm::vec2 d{samples_[i].x - p.x, samples_[i].z - p.z};
        const float dd = glm::dot(d, d);
        if (dd < best) {
            best = dd;
            bestS = sampleS_[i];
        }
    }
    return bestS;
}

std::vector<float> TrackLayout::nodeDistances() const {
    const int count = std::max(3, static_cast<int>(std::ceil(length_ / nodeSpacing_)));
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(length_ * static_cast<float>(i) / static_cast<float>(count));
    return out;
}

std::vector<TrackFrame> TrackLayout::startGrid(int count) const {
    std::vector<TrackFrame> out;
    const float lane = std::min(3.2f, width_ / 3.5f);
    for (int i = 0; i < count; ++i) {
        const int row = i / 3, col = i % 3;
        const float s = -9.f - 4.5f * static_cast<float>(row);
        TrackFrame f = frameAt(s);
        f.position += f.right * (static_cast<float>(col - 1) * lane + (row % 2 ? 0.8f : -0.8f));
        out.push_back(f);
    }
    return out;
}

std::vector<glm::vec3> TrackLayout::route(float offset, float spacing) const {
    std::vector<glm::vec3> out;
    const int count = std::max(4, static_cast<int>(std::round(length_ / std::max(spacing, 1.f))));
    for (int i = 0; i < count; ++i)
        out.push_back(pointAt(length_ * static_cast<float>(i) / static_cast<float>(count), offset));
    return out;
}

bool TrackLayout::onBridge(float s) const {
    s = wrap(s);
    return std::any_of(bridges_.begin(), bridges_.end(), [s](const BridgeSpan& b) { return s >= b.from && s <= b.to; });
}

}  // namespace scenes
