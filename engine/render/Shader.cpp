/*
 * Holds the sources of the engine's shaders and makes GL programs of them on first use. The cache
 * keeps its Shader objects for good while their programs come and go: link makes one where there
 * is none, unload deletes it, and forget only lets go of its number. Linking, using and unloading
 * need a current GL context.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <array>

namespace kelvora {
namespace {

constexpr const char* SPRITE_VERTEX = R"(
uniform mat3 u_transform;
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4((u_transform * vec3(a_position, 1.0)).xy, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
})";

// Medium precision cannot address every texel of a large sheet.
constexpr const char* FRAGMENT_PRECISION = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Texel and colour are both premultiplied, so their plain product is premultiplied too.
constexpr const char* TINTED_FRAGMENT = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

// Runs with the same vertex shader, whose v_color simply goes unread.
constexpr const char* PLAIN_FRAGMENT = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); })";

constexpr const char* UNIFORM_COLOUR_VERTEX = R"(
uniform mat3 u_transform;
uniform float u_pointSize;
attribute vec2 a_position;
void main() {
    gl_Position = vec4((u_transform * vec3(a_position, 1.0)).xy, 0.0, 1.0);
    gl_PointSize = u_pointSize;
})";

// The colour is written as it is and the renderer blends it as premultiplied, so u_color must be
// given that way.
constexpr const char* UNIFORM_COLOUR_FRAGMENT = R"(
uniform vec4 u_color;
void main() { gl_FragColor = u_color; })";

void attach(GLuint program, GLenum stage, const char* preamble, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // The GL compiles both strings as one source. The preamble leads because a fragment shader
    // needs its float precision before it declares floats.
    const std::array parts{preamble, source};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader: the GL frees it once the program it is attached to is gone.
    glDeleteShader(shader);
}

// Reports compile errors too, since a stage that did not compile makes the link fail.
void reportFailedLink(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return;
    std::array<char, 512> reason{};
    glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
    logErrorOnce("Cannot link a shader: {}", reason.data());
}

} // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource)
    : vertexSource(vertexSource), fragmentSource(fragmentSource) {}

Shader::~Shader() {
    unload();
}

void Shader::link() {
    if (program != 0)
        return;
    // Stays set even if linking fails, so a broken shader is not built again on every use.
    program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, "", vertexSource);
    attach(program, GL_FRAGMENT_SHADER, FRAGMENT_PRECISION, fragmentSource);
    // Takes effect only at the next link, so it stands before it. The fixed numbers let the
    // renderer set attributes without asking each program.
    glBindAttribLocation(program, position, "a_position");
    glBindAttribLocation(program, textureCoordinate, "a_texCoord");
    glBindAttribLocation(program, colour, "a_color");
    glLinkProgram(program);
    reportFailedLink(program);
    transformLocation = glGetUniformLocation(program, "u_transform");
}

int Shader::getUniformLocation(const char* uniform) {
    link();
    return glGetUniformLocation(program, uniform);
}

void Shader::setUniform(int location, Rgba value) {
    glUniform4f(location, value.red, value.green, value.blue, value.alpha);
}

void Shader::use() {
    link();
    glUseProgram(program);
}

void Shader::unload() {
    if (program != 0)
        glDeleteProgram(program);
    program = 0;
}

ShaderCache::ShaderCache() {
    // Built in place, because a Shader cannot be copied.
    shaders.try_emplace(std::string(SPRITE), SPRITE_VERTEX, TINTED_FRAGMENT);
    shaders.try_emplace(std::string(PLAIN_SPRITE), SPRITE_VERTEX, PLAIN_FRAGMENT);
    shaders.try_emplace(std::string(UNIFORM_COLOUR), UNIFORM_COLOUR_VERTEX,
                        UNIFORM_COLOUR_FRAGMENT);
}

ShaderCache& ShaderCache::shared() {
    static auto& cache = *new ShaderCache;
    return cache;
}

Shader* ShaderCache::find(std::string_view key) {
    const auto found = shaders.find(key);
    return found == shaders.end() ? nullptr : &found->second;
}

void ShaderCache::unloadAll() {
    for (auto& [key, shader] : shaders)
        shader.unload();
}

void ShaderCache::forgetAll() {
    // Deletes nothing: after a lost context the old numbers may belong to new programs.
    for (auto& [key, shader] : shaders)
        shader.forget();
}

} // namespace kelvora
