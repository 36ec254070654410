#pragma once

#include "engine/base/Handle.h"
#include "engine/render/Image.h"

#include <SDL.h>

namespace kelvora {

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

/// A copy of the surface's pixels; nothing for a null surface.
std::optional<Image> toImage(Surface surface);
/// A surface that reads the image's pixels where they are.
Surface surfaceOver(const Image& image);

} // namespace kelvora
