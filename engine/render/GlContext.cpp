#include "engine/render/GlContext.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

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

bool GlContext::uploaded(const char* what) {
    GLenum first = GL_NO_ERROR;
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;)
        if (first == GL_NO_ERROR) first = e;
    if (first == GL_NO_ERROR) return true;
    logf("gl: the upload of {} failed (GL error 0x{:04x})", what, static_cast<unsigned>(first));
    return false;
}

}  // namespace engine
