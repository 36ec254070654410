#pragma once

#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <array>
#include <span>

namespace kelvora {

class View;

/// What a node takes over from its ancestors when it is drawn.
struct DrawState {
    Transform transform;
    float opacity = 1;
    BlendMode blendMode = BlendMode::normal;
};

/// Draws with OpenGL ES 2.0, joining consecutive quads of one texture and blend mode into one call.
class Renderer {
public:
    static Renderer& shared();

    void beginFrame(const View& view);
    void endFrame();

    /// Draws the `source` pixels of the texture, counted from its upper left corner, over `box` of
    /// the state's space. A negative source width mirrors the picture.
    void drawQuad(const DrawState& state, Texture& texture, const Rect& source, const Rect& box,
                  Rgba tint);
    void fillRect(const DrawState& state, const Rect& box, Rgba colour);

    /// Makes the shader current for drawLineStrip, with positions in the state's space.
    void useShader(Shader& shader, const DrawState& state);
    void drawLineStrip(std::span<const Point> points);

    /// Limits drawing to a rectangle of the window, in design points, until the matching popClip.
    void pushClip(const Rect& area);
    void popClip();

    /// The draw calls of the frame being drawn, or else of the last one.
    int getDrawCalls() const { return drawCalls; }
    /// The whole frame buffer.
    Image readPixels() const;

private:
    struct Vertex {
        Point position;
        Point textureCoordinate;
        std::array<std::uint8_t, 4> colour;
    };

    void flush();
    void setBlending(bool blend, BlendMode mode);
    void applyClip();

    const View* view = nullptr;
    std::vector<Vertex> vertices;
    Ref<Texture> batchTexture;
    BlendMode batchBlendMode = BlendMode::normal;
    bool batchTinted = false;
    Ref<Texture> whitePixel;
    std::vector<Rect> clips;
    int drawCalls = 0;
};

/// A node's colour as a tint.
constexpr Rgba toRgba(Colour colour) {
    return {colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, 1};
}

} // namespace kelvora
