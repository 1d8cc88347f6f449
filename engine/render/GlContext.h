#pragma once
// Which OpenGL context is live. GPU objects remember the generation they were made in and
// skip their glDelete* once that context is gone. One context lives at a time (the window's).
namespace engine {

class GlContext {
public:
    /// A new context became current; returns its generation (never 0).
    static unsigned begin();
    /// The context of `generation` is about to be destroyed.
    static void end(unsigned generation);
    /// The live context's generation, 0 when there is none.
    static unsigned currentGeneration();
    static bool isLive(unsigned generation) { return generation != 0 && generation == currentGeneration(); }
    /// After an upload (a texture, a buffer): false, with one log line naming `what`, when the
    /// driver refused it (out of memory, a size beyond its limits). Clears the error state.
    static bool uploaded(const char* what);
};

}  // namespace engine
