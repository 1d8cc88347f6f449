#pragma once
// The frame-time overlay (toggled with F3): frames per second and what each phase of the
// last frame cost, in ms, drawn in the top-left corner over everything.
#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

#include <vector>

namespace engine {

class FrameOverlay {
public:
    FrameOverlay();

    bool visible = false;

    /// Feeds one frame's wall-clock length in s (averaged over the last half second).
    void addFrame(float seconds);
    /// Draws the overlay with `renderer` on a width x height screen.
    void draw(SceneRenderer& renderer, const PhaseTimes& phases, int width, int height);
    double fps() const { return fps_; }

private:
    void addText(const char* text, float x, float yFromTop, int height, float scale);

    std::vector<ScreenVertex> tris_;
    std::vector<char> quads_;
    double fps_ = 0, windowSeconds_ = 0;
    int windowFrames_ = 0;
};

}  // namespace engine
