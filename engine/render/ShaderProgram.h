#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the #version line is added here and nowhere else, so the phone build only
// swaps kGlslVersionLine.
#include "engine/render/GlHandle.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

/// The first line of every shader. The phone build uses "#version 300 es".
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";

class ShaderProgram {
public:
    ShaderProgram() = default;
    /// Compiles and links; on failure the program is empty and one log line says why.
    /// `defines` ("#define X 1\n" lines) go right after the version line in both stages.
    static ShaderProgram build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                               std::string_view defines = {});

    explicit operator bool() const { return static_cast<bool>(program_); }
    void use() const { glUseProgram(program_.get()); }
    GLint location(const char* uniform) const { return glGetUniformLocation(program_.get(), uniform); }

private:
    GlProgram program_;
};

}  // namespace engine
