#pragma once
// One of the four props of the service workshop, and its animator: a UI picture that works
// while its parameters say so. "Exit" sends it back to rest; "Change" flips its motion (the
// wrench swings the other way, the pump presses); "Count" tips the oil can through three
// angles; "Count_Cloth" wipes the cloth through four places. While it works it also keeps a
// small steady motion of its own; switched off, it stands still.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <string_view>

namespace frontend {

class WorkshopProp : public engine::Behaviour {
public:
    enum class Kind { Wrench, OilCan, Cloth, Pump };

    Kind kind = Kind::Wrench;
    /// The moving part: the prop itself, or its child "cloth (1)" for the cloth.
    engine::Ref<engine::GameObject> part;
    /// How fast the motion follows its parameters (per second).
    float follow = 6.f;
    /// How fast the steady working motion swings (radians per second).
    static constexpr float kWorkRate = 7.f;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    void awake() override;
    void update() override;

private:
    glm::vec3 target() const;   // the part's wanted pose: angle about z (degrees), offset x, scale y
    glm::vec3 working() const;  // the steady motion added while the prop works
    void apply(const glm::vec3& pose);

    bool exit_ = true, change_ = false;
    int count_ = 0, countCloth_ = 0;
    glm::vec3 pose_{0.f, 0.f, 1.f};
    float phase_ = 0.f;
    glm::vec2 restPosition_{0.f};
};

}  // namespace frontend
