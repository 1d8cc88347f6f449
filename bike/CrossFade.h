#pragma once
// Fades its image: fully transparent at start, then to whatever alpha ChangeMyAlpha asks for
// (the icons flying to the HUD fade in on their way).
#include "engine/core/Behaviour.h"

namespace bike {

class CrossFade : public engine::Behaviour {
public:
    void start() override;

    /// Fades the image's alpha to `Amount` (0..1) over `Duration` s, on unscaled time when
    /// `TimeDep` is set.
    void ChangeMyAlpha(float Amount, float Duration, bool TimeDep);
};

}  // namespace bike
