#pragma once
// Owning handles for OpenGL objects: one name, deleted with the matching glDelete* call
// when the handle dies, but only while the context that made it is still alive (meshes and
// textures can outlive the window at shutdown; deleting into a dead context would crash).
#include "engine/render/GlContext.h"

#include <epoxy/gl.h>

#include <utility>

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Program, Shader };

template <GlKind K>
class GlHandle {
public:
    GlHandle() = default;
    /// Takes ownership of `name`, made in the current context.
    explicit GlHandle(GLuint name) : name_(name), context_(GlContext::currentGeneration()) {}
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& o) noexcept : name_(std::exchange(o.name_, 0u)), context_(o.context_) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            release();
            name_ = std::exchange(o.name_, 0u);
            context_ = o.context_;
        }
        return *this;
    }
    ~GlHandle() { release(); }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    /// True while the context the object lives in is still the live one.
    bool usable() const { return name_ != 0 && GlContext::isLive(context_); }

    static GlHandle make() {
        GLuint n = 0;
        if constexpr (K == GlKind::Buffer) glGenBuffers(1, &n);
        else if constexpr (K == GlKind::VertexArray) glGenVertexArrays(1, &n);
        else if constexpr (K == GlKind::Texture) glGenTextures(1, &n);
        else if constexpr (K == GlKind::Framebuffer) glGenFramebuffers(1, &n);
        else if constexpr (K == GlKind::Program) n = glCreateProgram();
        return GlHandle(n);
    }

private:
    void release() {
        if (name_ == 0) return;
        if (GlContext::isLive(context_)) {
            if constexpr (K == GlKind::Buffer) glDeleteBuffers(1, &name_);
            else if constexpr (K == GlKind::VertexArray) glDeleteVertexArrays(1, &name_);
            else if constexpr (K == GlKind::Texture) glDeleteTextures(1, &name_);
            else if constexpr (K == GlKind::Framebuffer) glDeleteFramebuffers(1, &name_);
            else if constexpr (K == GlKind::Program) glDeleteProgram(name_);
            else if constexpr (K == GlKind::Shader) glDeleteShader(name_);
        }
        name_ = 0;
    }

    GLuint name_ = 0;
    unsigned context_ = 0;
};

using GlBuffer = GlHandle<GlKind::Buffer>;
using GlVertexArray = GlHandle<GlKind::VertexArray>;
using GlTexture = GlHandle<GlKind::Texture>;
using GlFramebuffer = GlHandle<GlKind::Framebuffer>;
using GlProgram = GlHandle<GlKind::Program>;
using GlShader = GlHandle<GlKind::Shader>;

}  // namespace engine
