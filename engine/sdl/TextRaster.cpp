/*
 * Draws text into images with SDL_ttf and measures it. Both tasks get their font from openFont,
 * which keeps the fonts used last open and shares their ownership with its callers. Sizes come in
 * points and are rounded to whole pixels before a font is looked up, so drawing and measuring
 * agree. Text is drawn in white, either as one line or as centred lines broken to a width.
 */
#include "engine/render/TextRaster.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/render/TextFitting.h"
#include "engine/sdl/Surface.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kelvora {
namespace {

using Font = std::shared_ptr<TTF_Font>;

// Opening a font reads and parses its file, a quarter of a label's rasterising; screens set their
// labels in a few fonts and sizes.
constexpr std::size_t FONTS_KEPT_OPEN = 8;

struct OpenFont {
    std::filesystem::path path;
    int pixelSize;
    Font font;
};

/// The fonts used last, the latest at the back. Only the engine's thread rasterises text.
std::vector<OpenFont>& openFonts() {
    // Never deleted, so that no font is closed during static destruction at exit.
    static auto& fonts = *new std::vector<OpenFont>;
    return fonts;
}

Font openFont(const std::string& name, int pixelSize) {
    // Tried once; if it fails, each font comes back null.
    static const bool ready = TTF_Init() == 0;
    std::filesystem::path path = files::resolve(name);
    // A bare name such as "title" means "title.ttf".
    if (!path.has_extension())
        path += ".ttf";
    std::vector<OpenFont>& fonts = openFonts();
    const auto open = std::ranges::find_if(fonts, [&](const OpenFont& font) {
        return font.pixelSize == pixelSize && font.path == path;
    });
    if (open != fonts.end()) {
        // Moves the font found to the back: from A, B, C a request for B leaves A, C, B.
        std::rotate(open, open + 1, fonts.end());
        return fonts.back().font;
    }
    Font font(ready ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr, [](TTF_Font* opened) {
        // A shared_ptr calls its deleter for a null pointer too.
        if (opened)
            TTF_CloseFont(opened);
    });
    if (!font) {
        logErrorOnce("Cannot load the font \"{}\"", name);
        return font;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // The front is the font unused for longest. Erasing it gives up only the list's share, so a
    // caller that still holds the font can go on using it.
    if (fonts.size() == FONTS_KEPT_OPEN)
        fonts.erase(fonts.begin());
    fonts.push_back({path, pixelSize, font});
    return font;
}

int toPixels(float points, float pixelsPerPoint) {
    // Never 0, which is no size for a font: 0.4 points at one pixel per point round to 0 and
    // become 1.
    return std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint)));
}

constexpr SDL_Color WHITE{255, 255, 255, 255};
// From one line's top to the next one's, in font sizes: looser than the font's own, so that a few
// lines on a panel read as separate lines.
constexpr float LINE_PITCH = 1.45f;

int widthOf(TTF_Font* font, std::string_view text) {
    int width = 0;
    // SDL_ttf needs a terminating zero, which a view need not have, so the text is copied.
    TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr);
    return width;
}

/// Centred lines, one below the other.
std::optional<Image> rasteriseLines(TTF_Font* font, int pixelSize,
                                    const std::vector<std::string>& lines) {
    std::vector<Surface> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        // An empty line keeps a null entry, so that the lines after it still land at their own
        // height.
        rendered.emplace_back(line.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended(font, line.c_str(), WHITE));
        width = std::max(width, rendered.back() ? rendered.back()->w : 0);
    }
    // At 20 pixels the pitch is 29, unless the font itself is taller; then its height counts and
    // lines do not overlap. Three lines of a font 24 high take 24 + 2 * 29 = 82 pixels.
    const int pitch =
        std::max(TTF_FontHeight(font), static_cast<int>(std::lround(pixelSize * LINE_PITCH)));
    const int height = TTF_FontHeight(font) + pitch * static_cast<int>(lines.size() - 1);
    Image image{std::max(width, 1), height, {}};
    image.pixels.resize(std::size_t{4} * static_cast<std::size_t>(image.width * image.height));
    const Surface target = surfaceOver(image);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i])
            continue;
        SDL_Rect place{(width - rendered[i]->w) / 2, pitch * static_cast<int>(i), 0, 0};
        // Blending onto the transparent black target would darken the letters' soft edges. A plain
        // copy keeps them white with their own alpha.
        SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(rendered[i].get(), nullptr, target.get(), &place) != 0)
            return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<Image> rasteriseText(const TextLayout& layout, float pixelsPerPoint) {
    if (layout.text.empty() || layout.font.empty())
        return std::nullopt;
    const int pixelSize = toPixels(layout.size, pixelsPerPoint);
    const Font font = openFont(layout.font, pixelSize);
    if (!font)
        return std::nullopt;
    // A width of zero or less means no wrapping.
    if (layout.wrapWidth <= 0)
        return toImage(Surface(TTF_RenderUTF8_Blended(font.get(), layout.text.c_str(), WHITE)));
    const auto width = [&font](std::string_view text) {
        return static_cast<float>(widthOf(font.get(), text));
    };
    return rasteriseLines(font.get(), pixelSize,
                          breakLines(layout.text, layout.wrapWidth * pixelsPerPoint, width));
}

TextWidth measureText(std::string_view font, float size, float pixelsPerPoint) {
    Font opened = openFont(std::string(font), toPixels(size, pixelsPerPoint));
    // The function holds its own share of the font, so it works even after the list has let the
    // font go. Widths are taken at the rounded pixel size and turned back into points; without a
    // font they are 0.
    return [opened, pixelsPerPoint](std::string_view text) {
        return opened ? static_cast<float>(widthOf(opened.get(), text)) / pixelsPerPoint : 0;
    };
}

} // namespace kelvora
