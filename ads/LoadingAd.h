#pragma once
// The loading prompt's progress bar: 0 to 100 % over `startTime` seconds of real time from the
// moment the prompt shows, and then the prompt closes itself, so a prompt the ad engine never
// answers does not stay up.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ads {

class LoadingAd : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> loading;
    engine::Ref<engine::ui::Text> PERCENTAGE;
    float fillamount = 0;
    float startTime = 15;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    /// Starts the bar again without resetting its length.
    void Start1();
    bool running() const { return running_; }

private:
    void show(float percent);
    bool running_ = false;
    float elapsed_ = 0;
};

}  // namespace ads
