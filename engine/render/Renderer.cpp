/*
 * Gathers quads as triangles in the window's design points and draws them in one call once
 * something that call depends on changes. drawQuad fills the batch; another texture or blend mode,
 * a change of clip, a caller's own shader or the end of the frame empties it through flush. Line
 * strips skip the batch and use the shader and blending that useShader has set. beginFrame comes
 * first, since it sets the view that gives the sizes and the density.
 */
#include "engine/render/Renderer.h"

#include "engine/app/View.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace kelvora {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Multiplying by this changes no texel, so a batch with no other colour can do without the tint.
constexpr Bytes UNTINTED{255, 255, 255, 255};

// Expects parts from 0 to 1, as larger ones do not fit a byte. Pure red with alpha 0.5 at opacity
// 0.5 has alpha 0.25, and gives 64, 0, 0, 64.
Bytes premultiplied(Rgba tint, float opacity) {
    const float alpha = tint.alpha * opacity;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(value * 255 + 0.5f); };
    return {byte(tint.red * alpha), byte(tint.green * alpha), byte(tint.blue * alpha), byte(alpha)};
}

/// For glViewport and glScissor.
void callWithBox(void (*function)(GLint, GLint, GLsizei, GLsizei), const Rect& pixels) {
    function(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y),
             static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
}

void bindShader(Shader& shader, Size design, const Transform& toWindow) {
    // Maps the design area to the GL's range of -1 to 1: at a width of 800, x = 400 becomes 400 *
    // 2 / 800 - 1 = 0.
    const Transform toClip{{2 / design.width, 0}, {0, 2 / design.height}, {-1, -1}};
    const auto [x, y, origin] = toClip * toWindow;
    const std::array matrix{x.x, x.y, 0.0f, y.x, y.y, 0.0f, origin.x, origin.y, 1.0f};
    // Must come before the uniform is set: it links the program if need be, which finds the
    // location, and glUniform acts on the program in use.
    shader.use();
    glUniformMatrix3fv(shader.getTransformLocation(), 1, GL_FALSE, matrix.data());
}

void setAttribute(GLuint attribute, GLint size, GLenum type, GLsizei stride, const void* first) {
    glEnableVertexAttribArray(attribute);
    // Bytes are normalised, so 255 reaches the shader as 1, while floats pass unchanged. The GL
    // keeps only the pointer, so the data must stay in place until the draw call.
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, stride, first);
}

} // namespace

Renderer& Renderer::shared() {
    static auto& renderer = *new Renderer;
    return renderer;
}

void Renderer::beginFrame(const View& target) {
    view = &target;
    drawCalls = 0;
    callWithBox(glViewport, view->getViewport());
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
    // The clear obeys the scissor test, so a clip still pushed from the last frame would limit it.
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
    // Before the textures end their frame, which may delete names that this batch still uses.
    flush();
    Texture::endFrame();
}

void Renderer::drawQuad(const DrawState& state, Texture& texture, const Rect& source,
                        const Rect& box, Rgba tint) {
    // The half-sized texture has half the pixels each way, so a source of 64 by 32 becomes 32 by
    // 16. The box stays, and so does the size on screen.
    if (Texture& drawn = texture.forDensity(view->getPixelsPerPoint()); &drawn != &texture) {
        return drawQuad(state, drawn,
                        {source.x / 2, source.y / 2, source.width / 2, source.height / 2}, box,
                        tint);
    }
    const Size design = view->getDesignSize();
    const Rect window{0, 0, design.width, design.height};
    // The window test comes first, so a quad out of sight neither loads its texture nor counts as
    // a use of it.
    if (state.transform.bounds(box).intersection(window).isEmpty() || !texture.prepare())
        return;
    // After a flush the batch has no texture, so the first quad always sets both.
    if (&texture != batchTexture || state.blendMode != batchBlendMode) {
        flush();
        batchTexture = &texture;
        batchBlendMode = state.blendMode;
    }

    const Bytes colour = premultiplied(tint, state.opacity);
    // One tinted corner moves the whole batch to the tinting shader, where untinted quads are
    // multiplied by 1.
    batchTinted = batchTinted || colour != UNTINTED;
    const Size pixels = texture.getPixelSize();
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{state.transform.apply({x, y}), {u / pixels.width, v / pixels.height}, colour};
    };
    // The source counts y downwards and the box upwards, so the lower corners take the source's
    // largest y.
    const Vertex lowerLeft = corner(box.x, box.y, source.x, source.maxY());
    const Vertex lowerRight = corner(box.maxX(), box.y, source.maxX(), source.maxY());
    const Vertex upperLeft = corner(box.x, box.maxY(), source.x, source.y);
    const Vertex upperRight = corner(box.maxX(), box.maxY(), source.maxX(), source.y);
    vertices.insert(vertices.end(),
                    {lowerLeft, lowerRight, upperLeft, upperLeft, lowerRight, upperRight});
}

void Renderer::fillRect(const DrawState& state, const Rect& box, Rgba colour) {
    if (!whitePixel)
        whitePixel = makeRef<Texture>([] { return Image{1, 1, {255, 255, 255, 255}}; });
    drawQuad(state, *whitePixel, {0, 0, 1, 1}, box, colour);
}

void Renderer::flush() {
    if (vertices.empty())
        return;
    // Without a graphics card, leaving out a needless tint or blend saves much of the frame.
    const auto key = batchTinted ? ShaderCache::SPRITE : ShaderCache::PLAIN_SPRITE;
    // The corners were transformed in drawQuad, so only the step from design points to clip space
    // is left.
    bindShader(*ShaderCache::shared().find(key), view->getDesignSize(), {});
    setBlending(batchTinted || !batchTexture->isOpaque() || batchBlendMode != BlendMode::normal,
                batchBlendMode);
    glBindTexture(GL_TEXTURE_2D, batchTexture->getName());

    // The attributes point into the vector itself, so it must not grow before glDrawArrays.
    const Vertex& first = vertices.front();
    setAttribute(Shader::position, 2, GL_FLOAT, sizeof(Vertex), &first.position);
    setAttribute(Shader::textureCoordinate, 2, GL_FLOAT, sizeof(Vertex), &first.textureCoordinate);
    setAttribute(Shader::colour, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), &first.colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls;

    vertices.clear();
    batchTexture = nullptr;
    batchTinted = false;
}

void Renderer::setBlending(bool blend, BlendMode mode) {
    if (!blend)
        return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source's alpha is already in them.
    glBlendFunc(GL_ONE, mode == BlendMode::additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::useShader(Shader& shader, const DrawState& state) {
    // Waiting quads must be drawn before the shader and blending change under them.
    flush();
    bindShader(shader, view->getDesignSize(), state.transform);
    setBlending(true, state.blendMode);
}

void Renderer::drawLineStrip(std::span<const Point> points) {
    // flush leaves these arrays on, pointing at corners of an earlier batch; a strip has positions
    // only.
    glDisableVertexAttribArray(Shader::textureCoordinate);
    glDisableVertexAttribArray(Shader::colour);
    setAttribute(Shader::position, 2, GL_FLOAT, 0, points.data());
    glLineWidth(std::max(1.0f, view->getPixelsPerPoint()));
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points.size()));
    ++drawCalls;
}

void Renderer::pushClip(const Rect& area) {
    flush();
    // The stack holds areas already narrowed by the outer ones, so popClip restores the outer clip
    // by removing the last.
    clips.push_back(clips.empty() ? area : area.intersection(clips.back()));
    applyClip();
}

void Renderer::popClip() {
    flush();
    clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips.empty())
        return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    callWithBox(glScissor, view->toPixels(clips.back()));
}

// Does not flush: quads still in the batch are missing from the picture.
Image Renderer::readPixels() const {
    const Size frame = view->getFrameSize();
    Image image{static_cast<int>(frame.width), static_cast<int>(frame.height), {}};
    const auto rowBytes = static_cast<std::ptrdiff_t>(image.width) * 4;
    image.pixels.resize(static_cast<std::size_t>(rowBytes * image.height));
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());

    // The GL counts rows from the bottom.
    const auto row = [&](int index) { return image.pixels.begin() + index * rowBytes; };
    // Swaps rows from the outside in. With five rows, 0 changes with 4 and 1 with 3, and row 2
    // stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(image.height - 1 - y));
    return image;
}

} // namespace kelvora
