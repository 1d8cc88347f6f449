#pragma once
// Stands in for a track that could not be built (a damaged or missing track file): the
// loading screen gives way to a panel that says so, and the player goes back to the menu,
// with the panel's MENU button or by themselves after a few seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string>

namespace frontend {

class TrackUnavailable final : public engine::Behaviour {
public:
    std::string track, reason;  // which track, and why it could not be built
    /// The one standing in the scene now, if any.
    static engine::Ref<TrackUnavailable> shown;
    /// Seconds the panel stays before the menu comes back by itself (scaled time).
    static constexpr float returnAfterSeconds = 8;

    void awake() override;
    void onDestroy() override;
    /// The MENU button: back to the main menu behind the loading screen.
    void GotoHome();

private:
    void showPanel();

    engine::Subscription loaded_;
    bool leaving_ = false;
};

}  // namespace frontend
