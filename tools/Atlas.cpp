/*
 * Packs images into one texture and tells where each went. Equal images are first reduced to one;
 * then a series of widths is tried, and the layout of least area is painted. Cells and distinct
 * images share one index, so their order must stay the same from packing to painting.
 */
#include "tools/Atlas.h"

#include "tools/Error.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <optional>

namespace kelvora::packager {

namespace {

// Each image's edge is repeated this far, so that filtering never reaches its neighbour.
constexpr int BORDER = 2;
constexpr int WIDTH_STEP = 16;

struct Layout {
    std::vector<stbrp_rect> cells;
    int width = 0, height = 0;

    int area() const { return width * height; }
};

// The texture's own edge needs no border, so the outermost borders may hang over it.
std::optional<Layout> layOut(std::vector<stbrp_rect> cells, int width) {
    // An image 10 wide has a cell of 14. At x 0 its outer borders are let off again below, so the
    // layout is 0 + 14 - 4 = 10 wide.
    const int room = width + 2 * BORDER;
    std::vector<stbrp_node> nodes(room);
    stbrp_context context;
    stbrp_init_target(&context, room, LARGEST_TEXTURE + 2 * BORDER, nodes.data(), room);
    if (!stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())))
        return std::nullopt;
    Layout layout{std::move(cells)};
    for (const stbrp_rect& cell : layout.cells) {
        layout.width = std::max(layout.width, cell.x + cell.w - 2 * BORDER);
        layout.height = std::max(layout.height, cell.y + cell.h - 2 * BORDER);
    }
    return layout;
}

Layout smallestLayout(const std::vector<const Image*>& images) {
    std::vector<stbrp_rect> cells(images.size());
    double area = 0;
    for (size_t i = 0; i < images.size(); ++i) {
        cells[i].w = images[i]->width() + 2 * BORDER;
        cells[i].h = images[i]->height() + 2 * BORDER;
        area += cells[i].w * cells[i].h;
    }
    std::optional<Layout> best;
    // Wider attempts come first and a tie does not replace the best, so of equal areas the widest
    // attempt wins.
    for (int width = LARGEST_TEXTURE; width > 0; width -= WIDTH_STEP)
        if (auto layout = layOut(cells, width); layout && (!best || layout->area() < best->area()))
            best = std::move(layout);
    if (!best)
        throw Error("the frames do not fit a texture of {0} x {0} (they cover {1:.0f}% of one)",
                    LARGEST_TEXTURE, 100 * area / (LARGEST_TEXTURE * LARGEST_TEXTURE));
    return *best;
}

Image paint(const Layout& layout, const std::vector<const Image*>& images) {
    Image canvas(layout.width + 2 * BORDER, layout.height + 2 * BORDER);
    for (size_t i = 0; i < images.size(); ++i)
        canvas.paste(*images[i], layout.cells[i].x + BORDER, layout.cells[i].y + BORDER, BORDER);
    // Cutting off the outer border moves an image from cell.x + 2 back to cell.x, which is why
    // packAtlas can report cell positions unchanged.
    return canvas.cropped({BORDER, BORDER, layout.width, layout.height});
}

} // namespace

Atlas packAtlas(std::span<const Image* const> images) {
    std::vector<const Image*> distinct;
    std::vector<size_t> cellOfImage;
    for (const Image* image : images) {
        const auto same = std::ranges::find_if(distinct, [&](auto* it) { return *it == *image; });
        // When nothing equal is found, this is the index that the push below will fill, so it must
        // be taken before the vector grows: images A, B, A give 0, 1, 0.
        cellOfImage.push_back(same - distinct.begin());
        if (same == distinct.end())
            distinct.push_back(image);
    }
    const Layout layout = smallestLayout(distinct);
    Atlas atlas{paint(layout, distinct), {}};
    for (const size_t i : cellOfImage)
        atlas.places.push_back(
            {layout.cells[i].x, layout.cells[i].y, distinct[i]->width(), distinct[i]->height()});
    return atlas;
}

} // namespace kelvora::packager
