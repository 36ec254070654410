/*
 * Copies SDL surfaces into images by blitting them onto a surface laid over the image's own
 * memory, four bytes a pixel and rows without gaps.
 */
#include "engine/sdl/Surface.h"

namespace kelvora {

std::optional<Image> toImage(Surface surface) {
    if (!surface)
        return std::nullopt;
    Image image{surface->w, surface->h, {}};
    image.pixels.resize(std::size_t{4} * static_cast<std::size_t>(image.width * image.height));
    // A plain copy, which converts any format and leaves keyed-out pixels transparent.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(surface.get(), nullptr, surfaceOver(image).get(), nullptr) != 0)
        return std::nullopt;
    return image;
}

Surface surfaceOver(const Image& image) {
    // SDL takes only a mutable pointer. The surface owns no pixels, so the image must outlive it
    // and keep its buffer.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

} // namespace kelvora
