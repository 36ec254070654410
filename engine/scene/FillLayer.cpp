/*
 * Draws one rectangle over the content size, in local coordinates that the state's transform
 * places.
 */
#include "engine/scene/FillLayer.h"

#include "engine/render/Renderer.h"

namespace kelvora {

void FillLayer::draw(Renderer& renderer, const DrawState& state) {
    const Size size = getContentSize();
    renderer.fillRect(state, {0, 0, size.width, size.height}, toRgba(getColour()));
}

} // namespace kelvora
