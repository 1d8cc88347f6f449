#pragma once
// Names the countdown's step ("3", "2", "1", "GO!") over the countdown image: it listens to
// the countdown's steps as they begin.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <string>

namespace engine::ui {
class Text;
}

namespace race {

class CountdownLabel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    std::array<std::string, 4> words{"3", "2", "1", "GO!"};

    void awake() override;
    void onDestroy() override;

private:
    void show(int step);

    engine::Subscription step_;
};

}  // namespace race
