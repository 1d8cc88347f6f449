#pragma once
// Puts the minimap camera's picture exactly inside its frame on the HUD, whatever the
// screen's size and shape, and keeps the minimap's layer out of every other camera (the
// course ribbon hangs 50 m over the world and must not show in the race view).
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace race {

/// Layer of the minimap's course ribbon and markers; only the minimap camera draws it.
inline constexpr int kMinimapLayer = 10;

class MinimapViewport : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;            // the minimap camera
    engine::Ref<engine::ui::RectTransform> frame;  // where on the HUD the map shows

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    /// Takes the minimap layer out of every camera of the scene but the minimap's own.
    void hideLayerFromOtherCameras() const;
};

}  // namespace race
