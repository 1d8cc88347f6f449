#include "vehicle/BicycleTuning.h"

#include "engine/core/DataFiles.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {

namespace {

using nlohmann::json;

// The player's bicycle: bicycle and rider 400 kg; the air resistance sets full pedalling near
// 48 km/h on the flat and half throttle near 32.
BicycleTuning playerModel() {
    BicycleTuning t;
    t.name = "Bicycle 1";
    t.mass = 400;
    t.inertia = {80, 80, 40};  // pitch and yaw mass × 0.2, roll mass × 0.1
    t.frameBox = {0.12f, 0.35f, 0.95f};
    t.frameHeight = 0.75f;
    t.normalCoM = -0.2f;
    t.angularDrag = 7;
    t.airRes = 6.7f;
    t.handlebar = {0, 1.05f, 0.45f};
    t.wheelRadius = 0.34f;
    t.wheelMass = 3;
    t.wheelbase = 1.1f;
    t.suspensionTravel = 0.2f;
    t.suspension = {40000, 4000, 0.5f};
    t.wheelDampingRate = 0.05f;
    // Grip well above what full pedalling asks of the rear tyre, so the torque reaches the road.
    t.front = t.rear = {0.05f, {1, 1, 2, 0.8f, 3}, {0.2f, 1, 0.5f, 0.75f, 1.5f}};
    t.power_factor = 20;
    t.brake_factor = 30;
    return t;
}

// Every opponent's bicycle: the centre of mass hangs 0.3 m below the wheel contacts so that the
// frame rights itself; the air resistance sets the top speeds (about 30 km/h at half throttle,
// 45-50 km/h sprinting).
BicycleTuning opponentBicycle() {
    BicycleTuning t;
    t.name = "Opponent";
    t.mass = 90;
    // The roll value keeps the frame's swing slow (0.8 Hz on its 0.3 m pendulum) and well damped,
    // below the crank's sway of 1.4-2 Hz at racing cadence; the frame box alone (1.3) would sit
    // right on it. The bicycle keeps the tensor it is built with when it places its centre of mass.
    t.inertia = {12, 8, 10};
    t.frameBox = {0.12f, 0.4f, 1.f};
    t.frameHeight = 0.75f;
    t.normalCoM = -0.3f;
    t.angularDrag = 5;
    t.airRes = 36;
    t.handlebar = {0, 1.f, 0.45f};
    t.wheelRadius = 0.34f;
    t.wheelMass = 2;
    t.wheelbase = 1.05f;
    t.suspensionTravel = 0.2f;
    t.suspension = {9000, 700, 0.5f};
    t.wheelDampingRate = 0.05f;
    const vehicle::FrictionCurve plainForward{0.4f, 1, 0.8f, 0.5f, 1};
    const vehicle::FrictionCurve plainSideways{0.2f, 1, 0.5f, 0.75f, 1};
    t.front = {0, plainForward, plainSideways};
    // The pedalling torque reaches 960 N·m at the rear wheel when sprinting (2.8 kN at the rim
    // against a 0.4 kN load): the rear tyre grips ten times as hard as a plain one, so that the
    // drive stays below its limit and the tyre keeps most of its sideways grip under full drive.
    // Its forces act at the centre of mass's height, so the drive neither lifts the rear wheel
    // (it would: 2.8 kN, 0.3 m above the centre of mass, against 0.9 kN of weight) nor rolls the
    // frame; the front tyre's side force, at the road, still leans it into turns.
    t.rear = {-0.3f, {0.4f, 1, 0.8f, 0.75f, 10}, plainSideways};
    // A little over the creation values (20, 40), for a player who rides the nitro: 672 at
    // level 1, held near 800 from level 4 on, where stronger legs make the field no faster.
    t.power_factor = 21;
    t.frontBrakePower = 20;  // times 30 at start: 600 N·m, the rear brake half of it
    t.Max_LegsPower = 38;
    // After the first three races the throttle still reaches the sprint (above 0.9), so the
    // field is never slower than in them; the level alone makes it stronger.
    t.maxMotorTorque = 4;
    // Riders a few per cent either side of the level's strength, in an order whose every
    // start (a field of 4 to 8) is spread around it.
    t.fieldStrength = {1.0f, 0.97f, 1.03f, 0.985f, 1.015f, 0.955f, 1.045f, 1.0f};
    return t;
}

// Reads the keys of one record over its built-in values, checking each.
class RecordReader {
public:
    RecordReader(const json& record, std::string where, std::string& error)
        : record_(record), where_(std::move(where)), error_(error) {}

    enum class Range { Any, NonNegative, Positive, Fraction };

    void number(const char* key, float& out, Range range = Range::Any) {
        const json* v = find(key);
        if (v) out = checked(*v, key, range);
    }
    void vec3(const char* key, glm::vec3& out, Range range = Range::Any) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 3) return fail(std::string(key) + " is not a list of 3 numbers");
        for (int i = 0; i < 3; ++i) out[i] = checked((*v)[static_cast<std::size_t>(i)], key, range);
    }
    void numbers(const char* key, std::vector<float>& out, Range range = Range::Any) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return fail(std::string(key) + " is not a list of numbers");
        out.clear();
        for (const json& n : *v) out.push_back(checked(n, key, range));
    }
    void text(const char* key, std::string& out) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) return fail(std::string(key) + " is not a text");
        out = v->get<std::string>();
    }
    /// A nested record ("suspension", "front", a friction curve).
    template <typename Read>
    void record(const char* key, Read read) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_object()) return fail(std::string(key) + " is not a record");
        RecordReader inner(*v, where_ + "." + key, error_);
        read(inner);
    }

private:
    const json* find(const char* key) const {
        if (!error_.empty()) return nullptr;
        const auto it = record_.find(key);
        return it == record_.end() ? nullptr : &*it;
    }
    float checked(const json& v, const char* key, Range range) {
        if (!v.is_number()) {
            fail(std::string(key) + " is not a number");
            return 0;
        }
        const double d = v.get<double>();
        const bool ok = std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() &&
                        (range != Range::NonNegative || d >= 0) && (range != Range::Positive || d > 0) &&
                        (range != Range::Fraction || (d >= 0 && d <= 1));
        if (!ok) fail(std::string(key) + " is out of range");
        return ok ? static_cast<float>(d) : 0.f;
    }
    void fail(const std::string& what) {
        if (error_.empty()) error_ = where_ + ": " + what;
    }

    const json& record_;
    std::string where_;
    std::string& error_;
};

using Range = RecordReader::Range;

void readFriction(RecordReader& r, FrictionCurve& c) {
    r.number("extremumSlip", c.extremumSlip, Range::NonNegative);
    r.number("extremumValue", c.extremumValue, Range::NonNegative);
    r.number("asymptoteSlip", c.asymptoteSlip, Range::NonNegative);
    r.number("asymptoteValue", c.asymptoteValue, Range::NonNegative);
    r.number("stiffness", c.stiffness, Range::NonNegative);
}

void readWheel(RecordReader& r, WheelTuning& w) {
    r.number("forceAppPoint", w.forceAppPoint);
    r.record("forwardFriction", [&](RecordReader& f) { readFriction(f, w.forwardFriction); });
    r.record("sidewaysFriction", [&](RecordReader& f) { readFriction(f, w.sidewaysFriction); });
}

void readBicycle(RecordReader& r, BicycleTuning& t) {
    r.text("name", t.name);
    r.number("mass", t.mass, Range::Positive);
    r.vec3("inertia", t.inertia, Range::Positive);
    r.vec3("frameBox", t.frameBox, Range::Positive);
    r.number("frameHeight", t.frameHeight, Range::Positive);
    r.number("normalCoM", t.normalCoM);
    r.number("angularDrag", t.angularDrag, Range::NonNegative);
    r.number("airRes", t.airRes, Range::NonNegative);
    r.vec3("handlebar", t.handlebar);
    r.number("groundClearance", t.groundClearance, Range::Positive);
    r.vec3("riderBox", t.riderBox, Range::Positive);
    r.vec3("riderCentre", t.riderCentre);
    r.number("wheelRadius", t.wheelRadius, Range::Positive);
    r.number("wheelMass", t.wheelMass, Range::Positive);
    r.number("wheelbase", t.wheelbase, Range::Positive);
    r.number("suspensionTravel", t.suspensionTravel, Range::Positive);
    r.record("suspension", [&](RecordReader& s) {
        s.number("spring", t.suspension.spring, Range::Positive);
        s.number("damper", t.suspension.damper, Range::NonNegative);
        s.number("targetPosition", t.suspension.targetPosition, Range::Fraction);
    });
    r.number("wheelDampingRate", t.wheelDampingRate, Range::NonNegative);
    r.record("front", [&](RecordReader& w) { readWheel(w, t.front); });
    r.record("rear", [&](RecordReader& w) { readWheel(w, t.rear); });
    r.number("power_factor", t.power_factor, Range::NonNegative);
    r.number("brake_factor", t.brake_factor, Range::NonNegative);
    r.number("frontBrakePower", t.frontBrakePower, Range::NonNegative);
    r.number("Max_LegsPower", t.Max_LegsPower, Range::NonNegative);
    r.number("maxMotorTorque", t.maxMotorTorque, Range::NonNegative);
    r.numbers("fieldStrength", t.fieldStrength, Range::Positive);
}

}  // namespace

float BicycleTuning::strengthOf(int number) const {
    if (fieldStrength.empty() || number < 1) return 1.f;
    return fieldStrength[static_cast<std::size_t>(number - 1) % fieldStrength.size()];
}

const BicycleTuning& BicycleCatalog::model(int index) const {
    const int last = static_cast<int>(models.size()) - 1;
    return models[static_cast<std::size_t>(std::clamp(index, 0, std::max(last, 0)))];
}

BicycleCatalog builtInBicycles() { return {{playerModel()}, opponentBicycle()}; }

std::optional<BicycleCatalog> parseBicycleCatalog(const std::string& text, std::string& error) {
    error.clear();
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = j.is_discarded() ? "not valid JSON" : "not a record";
        return std::nullopt;
    }
    const auto models = j.find("models");
    if (models == j.end() || !models->is_array() || models->empty()) {
        error = "models is not a list of at least one bicycle";
        return std::nullopt;
    }
    const BicycleCatalog builtIn = builtInBicycles();
    BicycleCatalog catalog;
    for (std::size_t i = 0; i < models->size() && error.empty(); ++i) {
        const json& m = (*models)[i];
        if (!m.is_object()) {
            error = "models[" + std::to_string(i) + "] is not a record";
            break;
        }
        BicycleTuning t = builtIn.model(0);
        RecordReader r(m, "models[" + std::to_string(i) + "]", error);
        readBicycle(r, t);
        catalog.models.push_back(std::move(t));
    }
    catalog.opponent = builtIn.opponent;
    if (const auto opponent = j.find("opponent"); error.empty() && opponent != j.end()) {
        if (!opponent->is_object()) {
            error = "opponent is not a record";
        } else {
            RecordReader r(*opponent, "opponent", error);
            readBicycle(r, catalog.opponent);
        }
    }
    if (!error.empty()) return std::nullopt;
    return catalog;
}

BicycleCatalog loadBicycleCatalog() {
    const auto text = engine::readDataFile("bicycles.json");
    if (!text) return builtInBicycles();  // the reader has said so
    std::string error;
    if (auto catalog = parseBicycleCatalog(*text, error)) return *std::move(catalog);
    engine::logf("bicycles.json: {}; riding the built-in bicycles", error);
    return builtInBicycles();
}

const BicycleCatalog& bicycles() {
    static const BicycleCatalog catalog = loadBicycleCatalog();
    return catalog;
}

}  // namespace vehicle
