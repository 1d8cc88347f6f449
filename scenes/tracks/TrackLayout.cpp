/*
 * Turns a track's JSON text into a closed, measured centre line and answers questions about places
 * along it. Parsing runs in a fixed order: control points are read and sampled into a loop, the
 * lap length follows, then bridges, overpass flags and the self-crossing check, and last the
 * placements, which are fractions scaled by that length. One error string is shared by the whole
 * read: the first failure fills it, later reads turn into no-ops, and the half-built layout is
 * dropped. Queries wrap any distance onto the lap and interpolate between samples, or scan the
 * samples for the nearest one.
 */
#include "scenes/tracks/TrackLayout.h"

#include "engine/core/DataFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace scenes {

namespace {
// Control point i is sample i * 64 exactly, and parse relies on that to turn a bridge's point
// numbers into distances.
constexpr int kStepsPerSegment = 64;
// A course's bounds: a few kilometres across at most, so that building it stays quick and small.
constexpr double kMaxExtent = 2000;  // |x|, |z| of a point, m
constexpr double kMaxHeight = 200;   // |height| of a point, m
// Also bounds the sample arrays: 200 points give 200 * 64 = 12800 samples, which nearest() scans
// in full on each call.
constexpr std::size_t kMaxPoints = 200;
constexpr float kMaxLength = 4000;  // m round the lap
constexpr double kMaxOffset = 100;  // m either side of the centre line

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope there,
// which is (p2 - p0) / 2 at p1. Adjoining segments therefore meet without a kink.
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

// Reads a track file's fields with their types checked: the first field of the wrong type
// ends the read with an error naming it ("points[3][1] must be a number").
class FieldReader {
public:
    // Keeps a reference, so the string must outlive the reader, and must be empty at the start or
    // every read counts as failed.
    explicit FieldReader(std::string& error) : error_(error) {}
    bool ok() const { return error_.empty(); }

    /// A number in [lo, hi] at `j[key]`, or `def` when the key is absent.
    float number(const nlohmann::json& j, const std::string& key, float def, double lo, double hi,
                 const std::string& where) {
        // The default is returned without a range check, so it may lie outside [lo, hi].
        if (!j.contains(key)) return def;
        return numberAt(j[key], lo, hi, where + key);
    }
    float numberAt(const nlohmann::json& v, double lo, double hi, const std::string& where) {
        // After an error nothing more is looked at; the 0 is a filler that callers must not use
        // without checking ok().
        if (!ok()) return 0;
        if (!v.is_number()) return failed(where + " must be a number");
        const double d = v.get<double>();
        // Checked as a double, before narrowing to float could round a value onto the limit.
        if (!std::isfinite(d) || d < lo || d > hi)
            return failed(fmt::format("{} must be from {} to {} (is {})", where, lo, hi, d));
        return static_cast<float>(d);
    }
    /// A whole number in [lo, hi].
    long long whole(const nlohmann::json& j, const std::string& key, long long def, long long lo, long long hi,
                    const std::string& where) {
        if (!ok() || !j.contains(key)) return def;
        const auto& v = j[key];
        // failed() returns a float for the number readers; the comma operator drops it and hands
        // back `def` instead.
        if (!v.is_number_integer()) return failed(where + key + " must be a whole number"), def;
        // An unsigned value too big for long long would turn negative when converted, so anything
        // above hi is replaced by hi + 1, which the next check refuses: with hi = 2000, 5000
        // becomes 2001. hi must be non-negative and below the largest long long.
        const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi)
                                ? hi + 1
                                : v.get<long long>();
        if (n < lo || n > hi) return failed(fmt::format("{}{} must be from {} to {}", where, key, lo, hi)), def;
        return n;
    }
    std::string text(const nlohmann::json& j, const std::string& key, const std::string& def,
                     const std::string& where = "") {
        if (!ok() || !j.contains(key)) return def;
        if (!j[key].is_string()) return failed(where + key + " must be text"), def;
        return j[key].get<std::string>();
    }
    /// One of `choices` at `j[key]` (its index), or `def` when the key is absent.
    int choice(const nlohmann::json& j, const std::string& key, int def, std::initializer_list<const char*> choices,
               const std::string& where) {
        if (!ok() || !j.contains(key)) return def;
        // A value that is not text has already failed inside text(); the failed() call at the end
        // then leaves that first message in place.
        const std::string v = text(j, key, "", where);
        int i = 0;
        for (const char* c : choices) {
            if (v == c) return i;
            ++i;
        }
        std::string names;
        // Builds the list for the message, such as "water" or "road" with the quotes kept.
        for (const char* c : choices) names += (names.empty() ? "\"" : " or \"") + std::string(c) + "\"";
        return failed(where + key + " must be " + names), def;
    }
    /// A colour [r, g, b], each from 0 to 1, at `j[key]`, or `def` when the key is absent.
    glm::vec3 colour(const nlohmann::json& j, const std::string& key, const glm::vec3& def, const std::string& where) {
        if (!ok() || !j.contains(key)) return def;
        const auto& v = j[key];
        if (!require(v.is_array() && v.size() == 3, where + key + " must be [r, g, b]")) return def;
        glm::vec3 c;
        for (int i = 0; i < 3; ++i)
            c[i] = numberAt(v[static_cast<std::size_t>(i)], 0, 1, fmt::format("{}{}[{}]", where, key, i));
        // A colour with one bad channel comes back as `def`, never half read.
        return ok() ? c : def;
    }
    /// The array at `j[key]`: null when absent (or after an error); an error when not an array.
    const nlohmann::json* array(const nlohmann::json& j, const std::string& key, const std::string& where) {
        if (!ok() || !j.contains(key)) return nullptr;
        if (!j[key].is_array()) return failed(where + key + " must be a list"), nullptr;
        // Points into `j`, so it is valid only while that document lives unchanged.
        return &j[key];
    }
    // Returns ok(), not `holds`: after an earlier error it is false even when the condition is
    // true, so callers can use it alone to leave a loop or skip a step. Both arguments are
    // evaluated regardless, so `holds` must guard its own null pointers.
    bool require(bool holds, const std::string& what) {
        if (ok() && !holds) failed(what);
        return ok();
    }

private:
    float failed(const std::string& why) {
        // Only the first error is kept; later ones are often just its consequences.
        if (ok()) error_ = why;
        return 0;
    }
    std::string& error_;
};

// Placements along the lap: {"at": 0..1, "offset": m} or [at, offset].
std::vector<TrackPlacement> placements(FieldReader& r, const nlohmann::json& j, const char* key, float length,
                                       const std::string& where = "") {
    std::vector<TrackPlacement> out;
    const nlohmann::json* list = r.array(j, key, where);
    if (!list) return out;
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const auto& e = (*list)[i];
        const std::string at = fmt::format("{}{}[{}]", where, key, i);
        // The two forms differ in range: "at" runs from 0 to 1, while the short form also takes
        // negatives, counted back from the start line.
        if (e.is_object()) {
            if (!r.require(e.contains("at"), at + " needs \"at\"")) break;
            const float s = r.number(e, "at", 0, 0, 1, at + ".");
            out.push_back({s * length, r.number(e, "offset", 0, -kMaxOffset, kMaxOffset, at + ".")});
        } else if (r.require(e.is_array() && e.size() == 2, at + " must be {\"at\", \"offset\"} or [at, offset]")) {
            const float s = r.numberAt(e[0], -1, 1, at + "[0]");
            // Adding 1 before the remainder folds negatives onto the lap: on a 1000 m course -0.1
            // becomes 0.9, so 900 m, and 1 becomes 0, the start line.
            out.push_back({static_cast<float>(std::fmod(s + 1.0, 1.0)) * length,
                           r.numberAt(e[1], -kMaxOffset, kMaxOffset, at + "[1]")});
        }
    }
    return out;
}
// A bridge between two control points, in order.
struct BridgeEntry {
    // Indexes into the control points, counted from 0.
    long long from, to;
    float wallHeight;
    bool overRoad;
};

// Since `to` must be greater than `from` and at most the last point, no bridge can span the start
// line; onBridge and onOverpass can then test a plain interval.
std::vector<BridgeEntry> bridgeEntries(FieldReader& r, const nlohmann::json& j, std::size_t pointCount) {
    std::vector<BridgeEntry> out;
    const nlohmann::json* bridges = r.array(j, "bridges", "");
    if (!bridges) return out;
    const auto n = static_cast<long long>(pointCount);
    for (std::size_t i = 0; r.ok() && i < bridges->size(); ++i) {
        const auto& b = (*bridges)[i];
        const std::string at = fmt::format("bridges[{}].", i);
        if (!r.require(b.is_object(), fmt::format("bridges[{}] must be an object", i))) break;
        // The default -1 skips the range check, so a missing point is caught by the order check
        // below.
        const long long from = r.whole(b, "fromPoint", -1, 0, n - 1, at);
        const long long to = r.whole(b, "toPoint", -1, 0, n - 1, at);
        const float wall = r.number(b, "wallHeight", 1.1f, 0, 10, at);
        // The index in the list decides: 1 is "road", and an absent key gives 0, "water".
        const bool overRoad = r.choice(b, "crosses", 0, {"water", "road"}, at) == 1;
        // After any failed read this is false too, so an entry holding the filler -1 is never
        // stored. parse indexes the samples with these numbers without checking again.
        if (r.require(from >= 0 && to > from, at + "fromPoint and toPoint must name two points in order"))
            out.push_back({from, to, wall, overRoad});
    }
    return out;
}

TrackPalette readPalette(FieldReader& r, const nlohmann::json& j) {
    TrackPalette p;
    if (!r.ok() || !j.contains("palette")) return p;
    const auto& c = j["palette"];
    if (!r.require(c.is_object(), "palette must be an object")) return p;
    const std::string at = "palette.";
    // Each key is paired with a pointer to its field in `p`, whose present value serves as the
    // default, so absent colours keep theirs.
    for (auto [key, field] : {std::pair{"grass", &p.grass},
                              {"hills", &p.hills},
                              {"shore", &p.shore},
                              {"road", &p.road},
                              {"kerb", &p.kerb},
                              {"leaves", &p.leaves},
                              {"bark", &p.bark},
                              {"rock", &p.rock},
                              {"water", &p.water},
                              {"sky", &p.sky},
                              {"horizon", &p.horizon},
                              {"farGround", &p.farGround}})
        *field = r.colour(c, key, *field, at);
    p.fogStart = r.number(c, "fogStart", p.fogStart, 0, 5000, at);
    p.fogEnd = r.number(c, "fogEnd", p.fogEnd, 0, 5000, at);
    // The two distances default separately, so a file giving only fogStart 500 fails here against
    // the default fogEnd of 420.
    r.require(p.fogEnd > p.fogStart, "palette.fogEnd must be beyond palette.fogStart");
    return p;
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
    // FieldReader takes a non-empty string as a failure, so a message left from an earlier call
    // would stop the read.
    error.clear();
    // No callback and no exceptions: malformed text yields a discarded value, tested next.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "track file is not JSON";
        return std::nullopt;
    }
    FieldReader r(error);
    std::vector<glm::vec3> controls;
    const nlohmann::json* points = r.array(j, "points", "");
    // Capped because the size limit is only checked below; an oversized list must not reserve
    // memory first.
    if (points) controls.reserve(std::min(points->size(), kMaxPoints));
    r.require(points && points->size() >= 4, "a track needs at least 4 points");
    r.require(!points || points->size() <= kMaxPoints, fmt::format("a track has at most {} points", kMaxPoints));
    // ok() has to come first: `points` may be null, but then the check for 4 points has already
    // failed.
    for (std::size_t i = 0; r.ok() && i < points->size(); ++i) {
        const auto& p = (*points)[i];
        const std::string at = fmt::format("points[{}]", i);
        if (!r.require(p.is_array() && p.size() == 3, "a track point must be [x, z, height] (" + at + ")")) break;
        const float x = r.numberAt(p[0], -kMaxExtent, kMaxExtent, at + "[0]");
        const float z = r.numberAt(p[1], -kMaxExtent, kMaxExtent, at + "[1]");
        const float h = r.numberAt(p[2], -kMaxHeight, kMaxHeight, at + "[2]");
        // The file gives x, z, height while the vector has height in the middle: [10, 20, 3]
        // becomes (10, 3, 20).
        controls.emplace_back(x, h, z);
    }
    TrackLayout t;
    t.name_ = r.text(j, "name", "Track");
    // Two steps: values outside 0 to 1000 are errors, those inside are pulled into 4 to 40. A
    // width of 60 becomes 40, one of 2000 is refused.
    t.width_ = std::clamp(r.number(j, "width", 10.f, 0, 1000, ""), 4.f, 40.f);
    t.nodeSpacing_ = std::clamp(r.number(j, "nodeSpacing", 25.f, 0, 10000, ""), 5.f, 90.f);
    // Must come before sampling, which needs the complete list of points; after an error it may be
    // short or even empty.
    if (!r.ok()) return std::nullopt;
    t.sample(controls);
    if (!r.require(t.length_ >= 50, "the course is too short") ||
        !r.require(t.length_ <= kMaxLength,
                   fmt::format("the course is {:.0f} m long; at most {:.0f} m", t.length_, kMaxLength)))
        return std::nullopt;
    // Point 5 is sample 5 * 64 = 320, whose distance becomes the span's end. The spans must be in
    // place before the overpass flags and the crossing check, which both read them through
    // onOverpass.
    for (const BridgeEntry& b : bridgeEntries(r, j, controls.size()))
        t.bridges_.push_back({t.sampleS_[static_cast<std::size_t>(b.from * kStepsPerSegment)],
                              t.sampleS_[static_cast<std::size_t>(b.to * kStepsPerSegment)], b.wallHeight, b.overRoad});
    // One flag for each sample under the same index, so nearest() need not search the bridges for
    // every sample it visits.
    t.sampleOverRoad_.reserve(t.sampleS_.size());
    for (float s : t.sampleS_) t.sampleOverRoad_.push_back(t.onOverpass(s));
    // The check compares points pair by pair, so it is skipped once the read has failed.
    if (r.ok()) {
        const std::string crossing = t.runsIntoItself();
        r.require(crossing.empty(), crossing);
    }
    t.barriers_ = placements(r, j, "barriers", t.length_);
    t.cones_ = placements(r, j, "cones", t.length_);
    if (const nlohmann::json* spots = r.array(j, "itemSpots", ""))
        for (std::size_t i = 0; r.ok() && i < spots->size(); ++i) {
            const auto& spot = (*spots)[i];
            const std::string at = fmt::format("itemSpots[{}]", i);
            if (!r.require(spot.is_array() && spot.size() == 2, at + " must be [from, to]")) break;
            const float from = r.numberAt(spot[0], 0, 1, at + "[0]");
            const float to = r.numberAt(spot[1], 0, 1, at + "[1]");
            t.itemSpots_.emplace_back(from * t.length_, to * t.length_);
        }
    if (r.ok() && j.contains("scenery")) {
        const auto& s = j["scenery"];
        if (r.require(s.is_object(), "scenery must be an object")) {
            // The upper limit is the largest 32-bit value, so the cast loses nothing.
            t.scenerySeed_ = static_cast<std::uint32_t>(r.whole(s, "seed", 1, 0, 0xFFFFFFFFll, "scenery."));
            t.treeCount_ = static_cast<int>(r.whole(s, "trees", 0, 0, 2000, "scenery."));
            // The index is cast straight to the enum, so this list must keep TreeKind's order.
            t.treeKind_ = static_cast<TreeKind>(r.choice(s, "treeKind", 0, {"fir", "round"}, "scenery."));
            t.rockCount_ = static_cast<int>(r.whole(s, "rocks", 0, 0, 2000, "scenery."));
            t.stands_ = placements(r, s, "stands", t.length_, "scenery.");
        }
    }
    t.palette_ = readPalette(r, j);
    // Catches any error since the length check; until here reading may have gone on with fillers
    // and defaults.
    if (!r.ok()) return std::nullopt;
    return t;
}

// Returns the message for the first clash found, or an empty string when there is none.
std::string TrackLayout::runsIntoItself() const {
    // Two stretches far apart along the lap but closer than a road's width (and its walls)
    // side by side touch or cross; that is a course only where a deck carries one over the
    // other high enough.
    constexpr float kStep = 2.f;
    // Points near each other along the lap are always close in space, so only pairs at least this
    // far apart count: 40 m for a 10 m road, 60 m for a 20 m one.
    const float apart = std::max(3.f * width_, 40.f);
    const float touching = width_ + 3.f;
    // Computed once, since the loops below visit every pair: a 4000 m lap gives 2000 points and
    // about two million pairs.
    std::vector<glm::vec3> at;
    at.reserve(static_cast<std::size_t>(length_ / kStep) + 1);
    for (float s = 0; s < length_; s += kStep) at.push_back(pointAt(s));
    for (std::size_t i = 0; i < at.size(); ++i)
        for (std::size_t k = i + 1; k < at.size(); ++k) {
            const float along = static_cast<float>(k - i) * kStep;
            // Takes the shorter way round: on a 1000 m lap, 10 m and 990 m are 20 m apart, not
            // 980.
            if (std::min(along, length_ - along) < apart) continue;
            if (glm::length(glm::vec2(at[i].x - at[k].x, at[i].z - at[k].z)) >= touching) continue;
            const float si = static_cast<float>(i) * kStep, sk = static_cast<float>(k) * kStep;
            // Exactly one of the two must be on an overpass; two decks crossing each other, or two
            // plain roads, are refused whatever their heights.
            const bool oneOver = onOverpass(si) != onOverpass(sk);
            if (oneOver && std::fabs(at[i].y - at[k].y) >= kMinCrossingClearance) continue;
            return fmt::format(
                "the course runs into itself at {:.0f} m and {:.0f} m; a crossing needs a bridge "
                "that \"crosses\": \"road\" at least {:.0f} m over the road under it",
                si, sk, kMinCrossingClearance);
        }
    return {};
}

// Needs at least one control point, as the closing step reads the first and last samples.
// Distances are sums of the straight chords between samples, so sampleS_ starts at 0 and never
// decreases, which frameAt's binary search depends on.
void TrackLayout::sample(const std::vector<glm::vec3>& c) {
    const std::size_t n = c.size();
    samples_.clear();
    sampleS_.clear();
    samples_.reserve(n * kStepsPerSegment);
    sampleS_.reserve(n * kStepsPerSegment);
    float s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the list to close the loop; adding n first keeps the unsigned
        // index from going below zero at i = 0.
        const glm::vec3& p0 = c[(i + n - 1) % n];
        const glm::vec3& p1 = c[i];
        const glm::vec3& p2 = c[(i + 1) % n];
        const glm::vec3& p3 = c[(i + 2) % n];
        // Stops short of t = 1, which is the next segment's first sample and would otherwise be
        // stored twice.
        for (int k = 0; k < kStepsPerSegment; ++k) {
            const glm::vec3 p = catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kStepsPerSegment);
            if (!samples_.empty()) s += glm::length(p - samples_.back());
            samples_.push_back(p);
            sampleS_.push_back(s);
        }
    }
    // The chord from the last sample back to the first belongs to the lap but has no sample at its
    // end.
    length_ = s + glm::length(samples_.front() - samples_.back());
}

float TrackLayout::wrap(float s) const {
    float w = std::fmod(s, length_);
    // fmod keeps the sign of s: on a 1000 m lap, -9 stays -9 and becomes 991 here.
    if (w < 0) w += length_;
    // An infinite or NaN distance, or a lap of length 0, falls back to the start line.
    return std::isfinite(w) ? w : 0.f;
}

TrackFrame TrackLayout::frameAt(float s) const {
    s = wrap(s);
    // Finds the first sample beyond s. Past the last sample the index wraps to 0, which selects
    // the closing stretch from the last sample to the first.
    const auto it = std::upper_bound(sampleS_.begin(), sampleS_.end(), s);
    const std::size_t hi = static_cast<std::size_t>(it - sampleS_.begin()) % samples_.size();
    const std::size_t lo = (hi + samples_.size() - 1) % samples_.size();
    const float sLo = sampleS_[lo];
    // Sample 0 is stored at distance 0, but as the end of the closing stretch it stands at
    // length_. With the last sample at 996 m of 1000, s = 998 gives f = 2 / 4 = 0.5.
    const float sHi = hi == 0 ? length_ : sampleS_[hi];
    const float f = sHi > sLo ? (s - sLo) / (sHi - sLo) : 0.f;
    TrackFrame fr;
    fr.position = glm::mix(samples_[lo], samples_[hi], f);
    glm::vec3 d = samples_[hi] - samples_[lo];
    // Coinciding samples have no direction, and normalizing a zero vector would give NaN.
    if (glm::dot(d, d) < 1e-12f) d = {0, 0, 1};
    fr.forward = glm::normalize(d);
    // Dropping the slope before the cross product keeps `right` horizontal, so the road never
    // banks on a climb.
    glm::vec3 level{fr.forward.x, 0, fr.forward.z};
    if (glm::dot(level, level) < 1e-8f) level = {0, 0, 1};
    fr.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::normalize(level)));
    return fr;
}

glm::vec3 TrackLayout::pointAt(float s, float offset) const {
    const TrackFrame f = frameAt(s);
    // `right` is level, so the point has the centre line's height at s whatever the offset.
    return f.position + f.right * offset;
}

float TrackLayout::nearestS(const glm::vec3& p) const { return nearest(p.x, p.y, p.z, true, false); }

// The 0 is a placeholder height, ignored because heightCounts is false.
float TrackLayout::nearestGroundS(float x, float z) const { return nearest(x, 0, z, false, true); }

// Scans every sample and returns the distance of the closest one, not interpolated, so the result
// is only as fine as the sample spacing. On a tie the earlier sample wins.
float TrackLayout::nearest(float x, float y, float z, bool heightCounts, bool skipOverpasses) const {
    float best = 1e30f, bestS = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (skipOverpasses && sampleOverRoad_[i]) continue;
        const glm::vec3 d{samples_[i].x - x, heightCounts ? samples_[i].y - y : 0.f, samples_[i].z - z};
        const float dd = glm::dot(d, d);
        if (dd < best) {
            best = dd;
            bestS = sampleS_[i];
        }
    }
    return bestS;
}

std::vector<float> TrackLayout::nodeDistances() const {
    // Rounding up keeps the gaps at or below nodeSpacing_: 1010 m at 25 m gives 41 nodes about
    // 24.6 m apart, the last gap back to the start included.
    const int count = std::max(3, static_cast<int>(std::ceil(length_ / nodeSpacing_)));
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(length_ * static_cast<float>(i) / static_cast<float>(count));
    return out;
}

std::vector<TrackFrame> TrackLayout::startGrid(int count) const {
    std::vector<TrackFrame> out;
    // Lanes are 3.2 m apart from a width of 11.2 m up and shrink on narrower roads: 10 m gives
    // about 2.86 m.
    const float lane = std::min(3.2f, width_ / 3.5f);
    for (int i = 0; i < count; ++i) {
        const int row = i / 3, col = i % 3;
        // Negative, so behind the start line; frameAt wraps it to the end of the lap.
        const float s = -9.f - 4.5f * static_cast<float>(row);
        TrackFrame f = frameAt(s);
        // Odd rows shift 0.8 m right and even rows 0.8 m left, staggering the racers. Slot 4 is
        // row 1, middle column: 0.8 m right of centre, 13.5 m behind the line.
        f.position += f.right * (static_cast<float>(col - 1) * lane + (row % 2 ? 0.8f : -0.8f));
        out.push_back(f);
    }
    return out;
}

std::vector<glm::vec3> TrackLayout::route(float offset, float spacing) const {
    std::vector<glm::vec3> out;
    // Rounded to fit whole gaps into the lap: 1000 m at 30 m gives 33 points about 30.3 m apart.
    // The floor of 1 m keeps a zero or negative spacing out of the division.
    const int count = std::max(4, static_cast<int>(std::round(length_ / std::max(spacing, 1.f))));
    for (int i = 0; i < count; ++i)
        out.push_back(pointAt(length_ * static_cast<float>(i) / static_cast<float>(count), offset));
    return out;
}

// Both ends count as on the bridge.
bool TrackLayout::onBridge(float s) const {
    s = wrap(s);
    return std::any_of(bridges_.begin(), bridges_.end(), [s](const BridgeSpan& b) { return s >= b.from && s <= b.to; });
}

bool TrackLayout::onOverpass(float s) const {
    s = wrap(s);
    return std::any_of(bridges_.begin(), bridges_.end(),
                       [s](const BridgeSpan& b) { return b.overRoad && s >= b.from && s <= b.to; });
}

}  // namespace scenes
