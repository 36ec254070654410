#include "engine/render/Image.h"

namespace kelvora {

bool Image::premultiply() {
    bool opaque = true;
    std::uint8_t* const end = pixels.data() + pixels.size();
    for (std::uint8_t* pixel = pixels.data(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255)
            continue;
        opaque = false;
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
    }
    return opaque;
}

} // namespace kelvora
