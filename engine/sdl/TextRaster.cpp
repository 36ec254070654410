#include "engine/render/TextRaster.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/sdl/Surface.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace kelvora {
namespace {

using Font = Handle<TTF_Font, TTF_CloseFont>;

Font openFont(const std::string& name, int pixelSize) {
    static const bool ready = TTF_Init() == 0;
    std::filesystem::path path = files::resolve(name);
    if (!path.has_extension())
        path += ".ttf";
    Font font(ready ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr);
    if (font)
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    else
        logErrorOnce("Cannot load the font \"{}\"", name);
    return font;
}

} // namespace

std::optional<Image> rasteriseText(const TextLayout& layout, float pixelsPerPoint) {
    if (layout.text.empty() || layout.font.empty())
        return std::nullopt;
    const auto toPixels = [&](float points) {
        return std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint)));
    };
    const Font font = openFont(layout.font, toPixels(layout.size));
    if (!font)
        return std::nullopt;

    constexpr SDL_Color WHITE{255, 255, 255, 255};
    if (layout.wrapWidth <= 0)
        return toImage(Surface(TTF_RenderUTF8_Blended(font.get(), layout.text.c_str(), WHITE)));
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
#endif
    return toImage(Surface(TTF_RenderUTF8_Blended_Wrapped(
        font.get(), layout.text.c_str(), WHITE, static_cast<Uint32>(toPixels(layout.wrapWidth)))));
}

} // namespace kelvora
