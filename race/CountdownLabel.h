#pragma once
// Shows the countdown's number ("3", "2", "1", "GO!") over the countdown image: the race
// controller turns the image to the step's sprite, and this names the step it shows.
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <string>

namespace engine::ui {
class Image;
class Text;
}

namespace race {

class CountdownLabel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> label;
    std::array<engine::ui::Sprite, 4> steps{};
    std::array<std::string, 4> words{"3", "2", "1", "GO!"};

    void lateUpdate() override;
};

} // namespace race
