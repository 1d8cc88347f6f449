#pragma once
// Base of every component the scene renderer looks for (cameras, lights, renderers, lines,
// particles, render settings): one cast per component finds them all when a frame is drawn.
#include "engine/core/Component.h"

namespace engine {

class Visual : public Component {
public:
    enum class Kind { Camera, Light, Settings, Mesh, SkinnedMesh, Line, Particles };
    virtual Kind visualKind() const = 0;

    /// A disabled visual is skipped (a disabled camera draws nothing).
    bool enabled = true;
};

}  // namespace engine
