#include "engine/render/GlContext.h"

namespace engine {

namespace {
// The process has one GL context at a time; this is the one piece of process state the
// GPU wrappers share, so that objects outliving their window do not touch a dead context.
unsigned liveGeneration = 0;
unsigned lastGeneration = 0;
}  // namespace

unsigned GlContext::begin() {
    liveGeneration = ++lastGeneration;
    return liveGeneration;
}

void GlContext::end(unsigned generation) {
    if (liveGeneration == generation) liveGeneration = 0;
}

unsigned GlContext::currentGeneration() { return liveGeneration; }

}  // namespace engine
