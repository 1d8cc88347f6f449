/*
 * Builds a GL program from two shader bodies, logging the driver's own text when a step fails.
 * build() runs each body through compile(), links the pair and stores the program only once
 * linking succeeded, so a ShaderProgram that tests true has been linked.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null and is 0 when there is no log; the buffer then still gets
    // one byte. Trimming the end and turning inner line ends into spaces keeps the message on one
    // log line.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    for (char& c : log)
        if (c == '\n') c = ' ';
    return log;
}

GlShader compile(std::string_view name, GLenum type, std::string_view defines, std::string_view body) {
    GlShader shader(glCreateShader(type));
    // GLSL wants #version ahead of all code, hence this order. The joined string also ends in a
    // null, which glShaderSource needs when given no lengths and a string_view does not promise.
    const std::string source = std::string(kGlslVersionLine) + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logf("shader {}: {} stage does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
             infoLog(shader.get(), false));
        return {};
    }
    return shader;
}
}  // namespace

ShaderProgram ShaderProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                                   std::string_view defines) {
    ShaderProgram p;
    GlShader vs = compile(name, GL_VERTEX_SHADER, defines, vertexBody);
    GlShader fs = compile(name, GL_FRAGMENT_SHADER, defines, fragmentBody);
    // Tested after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) return p;
    GlProgram program = GlProgram::make();
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logf("shader {}: does not link: {}", name, infoLog(program.get(), true));
        return p;
    }
    // GL keeps a deleted shader alive for as long as it is attached to a program.
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    p.program_ = std::move(program);
    return p;
}

}  // namespace engine
