/*
 * Rasterises the whole text into one texture at the view's current density and draws it as a quad.
 * Each change of text, size or wrap width makes a new texture at once, so the content size is
 * right before the first draw. Drawing checks the density first and rasterises again if it has
 * changed.
 */
#include "engine/scene/Label.h"

#include "engine/app/View.h"
#include "engine/render/Renderer.h"

namespace kelvora {
namespace {

constexpr Point SHADOW_OFFSET{1.5f, -2};
constexpr Rgba SHADOW_TINT{0, 0, 0, 0.8f};

/// Text that starts between two pixels would be blurred.
Point onWholePixels(Point point, float pixelsPerPoint) {
    // At 2 pixels per point, 10.3 becomes 20.6 pixels, is rounded to 21 and comes back as 10.5.
    return Point{std::round(point.x * pixelsPerPoint), std::round(point.y * pixelsPerPoint)} *
           (1 / pixelsPerPoint);
}

} // namespace

Label::Label(std::string_view text, std::string_view font, float size)
    : layout{std::string(text), std::string(font), size} {
    setAnchorPoint({0.5f, 0.5f});
    rasterise();
}

void Label::setText(std::string_view text) {
    if (text == layout.text)
        return;
    layout.text = text;
    rasterise();
}

void Label::setFontSize(float size) {
    layout.size = size;
    rasterise();
}

void Label::setWrapWidth(float width) {
    layout.wrapWidth = width;
    rasterise();
}

void Label::rasterise() {
    pixelsPerPoint = View::shared().getPixelsPerPoint();
    // The source holds copies of the layout and density, as the texture may ask for its pixels
    // again long after this call.
    texture = makeRef<Texture>(
        [layout = layout, density = pixelsPerPoint] { return rasteriseText(layout, density); });
    texture->load();
    setContentSize(texture->getPixelSize() * (1 / pixelsPerPoint));
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (pixelsPerPoint != View::shared().getPixelsPerPoint())
        rasterise();
    DrawState aligned = state;
    aligned.transform.origin = onWholePixels(state.transform.origin, pixelsPerPoint);
    const auto drawAt = [&](Point offset, Rgba tint) {
        const Size pixels = texture->getPixelSize();
        const Size size = getContentSize();
        renderer.drawQuad(aligned, *texture, {0, 0, pixels.width, pixels.height},
                          {offset.x, offset.y, size.width, size.height}, tint);
    };
    if (shadow)
        drawAt(SHADOW_OFFSET, SHADOW_TINT);
    drawAt({}, toRgba(getColour()));
}

} // namespace kelvora
