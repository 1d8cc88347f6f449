#pragma once
// Lines its active children up side by side, centred in its own rect, so a row of buttons
// stays balanced when one of them is hidden (the double-reward offer comes and goes).
#include "engine/core/Behaviour.h"

namespace engine::ui {

class CentredRow : public engine::Behaviour {
public:
    float spacing = 20.f;  // canvas units between neighbours

    void start() override { arrange(); }
    void lateUpdate() override;
    /// Places the active children now.
    void arrange();

private:
    int arrangedCount_ = -1;
};

}  // namespace engine::ui
