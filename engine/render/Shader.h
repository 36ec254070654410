#pragma once

#include "engine/base/Colour.h"
#include "engine/base/StringMap.h"

#include <string_view>

namespace kelvora {

/// A linked GL program. Every one has the uniform "u_transform" and the attribute "a_position".
class Shader {
public:
    enum Attribute : unsigned { position, textureCoordinate, colour };

    Shader(const char* vertexSource, const char* fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    /// -1 when the program has no such uniform.
    int getUniformLocation(const char* uniform);
    /// The shader must be in use (Renderer::useShader).
    void setUniform(int location, Rgba value);

    // For the renderer.
    void use();
    int getTransformLocation() const { return transformLocation; }
    void unload();
    /// After the loss of the GL context.
    void forget() { program = 0; }

private:
    void link();

    const char* vertexSource;
    const char* fragmentSource;
    unsigned program = 0;
    int transformLocation = -1;
};

/// The engine's shaders. They outlive a lost GL context, and are linked again when next used.
class ShaderCache {
public:
    /// Textured quads with a colour at each corner.
    static constexpr std::string_view SPRITE = "tinted sprite";
    /// Textured quads as they are.
    static constexpr std::string_view PLAIN_SPRITE = "plain sprite";
    /// Positions in one colour, with the uniforms "u_color" and "u_pointSize".
    static constexpr std::string_view UNIFORM_COLOUR = "ShaderPosition_uColor";

    static ShaderCache& shared();

    /// Null for an unknown key.
    Shader* find(std::string_view key);

    void unloadAll();
    void forgetAll();

private:
    ShaderCache();

    StringMap<Shader> shaders;
};

} // namespace kelvora
