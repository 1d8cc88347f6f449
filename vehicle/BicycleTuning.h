#pragma once
// The numbers that make one bicycle ride the way it does: its body, its wheels and tyres, and
// what the rider's strength turns into at the pedals and the brake. The prefab builds the
// bicycle from them; the bicycle's components take their riding values from them.
//
// They are data: data/bicycles.json holds the player's models (indexed like the profile's
// "selectedcycle") and the opponents' bicycle. builtInBicycles() is the same table in code,
// used whole when the file is missing or malformed; the two are kept identical (a test
// compares them), so a broken file rides exactly like a good one.
//
// Units: kg, m, kg·m², N/m, N·s/m, 1/s; friction curves as the wheel collider reads them.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vehicle {

/// Slip to grip, as the wheel collider's friction curves read it.
struct FrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;
    bool operator==(const FrictionCurve&) const = default;
};

/// A wheel's suspension spring: the travel's rest point is targetPosition (0 extended, 1 compressed).
struct SuspensionSpring {
    float spring = 35000.f;
    float damper = 4500.f;
    float targetPosition = 0.5f;
    bool operator==(const SuspensionSpring&) const = default;
};

/// What differs between the front and the rear wheel.
struct WheelTuning {
    float forceAppPoint = 0.f;  // where the tyre forces act, m above the contact along the suspension
    FrictionCurve forwardFriction;
    FrictionCurve sidewaysFriction;
    bool operator==(const WheelTuning&) const = default;
};

struct BicycleTuning {
    std::string name;

    // The body: bicycle and rider as one rigid body.
    float mass = 0;
    glm::vec3 inertia{1.f};     // pitch, yaw, roll about the centre of mass
    glm::vec3 frameBox{1.f};    // the frame's collider, full size
    float frameHeight = 0.75f;  // the frame's centre above the tyre contacts
    float normalCoM = 0;        // the centre of mass's height while riding (negative: below the contacts)
    float angularDrag = 0;      // until the first riding step sets it from the speed
    float airRes = 0;           // air resistance: drag = speed / 210 × airRes
    glm::vec3 handlebar{0.f};   // the handlebar's place on the bicycle (the opponents' sensor rays start there)
    // What else of bicycle and rider is solid, besides the frame: a box round both wheels from
    // groundClearance up to their tops (never on the road while riding: the wheels are ray
    // suspensions), and the rider's body, a box of riderBox (full size) centred at riderCentre.
    float groundClearance = 0.22f;
    glm::vec3 riderBox{0.42f, 0.75f, 0.55f};
    glm::vec3 riderCentre{0.f, 1.35f, -0.05f};

    // The wheels.
    float wheelRadius = 0;
    float wheelMass = 0;
    float wheelbase = 0;
    float suspensionTravel = 0;
    SuspensionSpring suspension;
    float wheelDampingRate = 0;
    WheelTuning front, rear;

    // Pedalling and braking.
    float power_factor = 20;      // the rider's strength (player: profile stat; opponent: level) -> LegsPower
    float brake_factor = 30;      // player: the profile's brake stat -> frontBrakePower
    float frontBrakePower = 20;   // opponent: the brake's strength before the ×30 at start
    float Max_LegsPower = 40;     // opponent: the cap of the level-based strength
    float maxMotorTorque = 0.5f;  // opponent: the throttle cap after the player's first three races
    // Opponent: the field's spread of strength, a factor on power_factor for each opponent by
    // its number on the grid (1, 2, ...; the list repeats for more). Empty: all alike.
    std::vector<float> fieldStrength;

    /// The strength factor of opponent `number` (1-based).
    float strengthOf(int number) const;

    bool operator==(const BicycleTuning&) const = default;
};

/// Every bicycle of the game.
struct BicycleCatalog {
    std::vector<BicycleTuning> models;  // the player's, at least one
    BicycleTuning opponent;

    /// Model `index` ("selectedcycle"); an index out of range takes the nearest model.
    const BicycleTuning& model(int index) const;
    bool operator==(const BicycleCatalog&) const = default;
};

/// The table in code, identical to data/bicycles.json.
BicycleCatalog builtInBicycles();
/// The catalog in `text` (the data file's format); nothing, with `error` saying why, when the
/// text is malformed. A key left out of a record takes that record's built-in value.
std::optional<BicycleCatalog> parseBicycleCatalog(const std::string& text, std::string& error);
/// data/bicycles.json, or the built-in table (with one log line) when it is missing or malformed.
BicycleCatalog loadBicycleCatalog();
/// The catalog of this run: loaded once, at first use (the data does not change while the game runs).
const BicycleCatalog& bicycles();

}  // namespace vehicle
