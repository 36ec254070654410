/*
 * Renders SVG text into an Image by way of librsvg and a cairo surface. The drawing's own size
 * times the scale, rounded up, fixes the surface; the drawing is then stretched slightly to fill
 * it. Cairo's premultiplied pixels are finally turned into the straight alpha that Image holds.
 */
#include "tools/Renderer.h"

#include "engine/base/Handle.h"
#include "tools/Error.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace kelvora::packager {

namespace {

constexpr double LARGEST_SIDE = 16384;

// Takes over the GError and frees it as the exception leaves, after its message has been used.
[[noreturn]] void fail(GError* cause) {
    const Handle<GError, g_error_free> owned(cause);
    throw Error("cannot render: {}", cause ? cause->message : "no reason given");
}

int pixelsFor(double points, double scale) {
    // The allowance keeps 10.000001 from taking an eleventh pixel.
    const double pixels = std::ceil(points * scale - 0.001);
    // Written as a negation so that a NaN is refused too, as comparisons with it are false.
    if (!(pixels >= 1 && pixels <= LARGEST_SIDE))
        throw Error("cannot render a side of {} pixels", pixels);
    return static_cast<int>(pixels);
}

// Cairo stores colour already multiplied by alpha. A channel of 64 at alpha 128 gives (64 * 255 +
// 64) / 128 = 128. Alpha 0 returns early, as it would divide by zero, and the cap holds back a
// channel that exceeds its alpha.
Pixel unpremultiply(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(
            std::min(((argb >> shift & 255) * 255 + alpha / 2) / alpha, 255u));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

Image imageOf(cairo_surface_t* surface) {
    // Cairo may still hold drawing back, so the flush must come before the bytes are read.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* row = cairo_image_surface_get_data(surface);
    // The stride counts bytes and may include padding, so rows are stepped by it and not by the
    // width.
    for (int y = 0; y < image.height(); ++y, row += cairo_image_surface_get_stride(surface))
        for (int x = 0; x < image.width(); ++x)
            image.at(x, y) = unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
    return image;
}

} // namespace

Image renderSvg(std::string_view svg, double scale) {
    GError* error = nullptr;
    const Handle<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        fail(error);
    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height))
        throw Error("the drawing needs a width and a height");

    // A side of 10.4 points at scale 2 takes 21 pixels, so the context is scaled by 21 / 10.4 and
    // not by 2.
    const int width = pixelsFor(viewport.width, scale), height = pixelsFor(viewport.height, scale);
    const Handle<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Handle<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    // Filling whole pixels keeps the far edges of an opaque drawing opaque at any scale.
    cairo_scale(context.get(), width / viewport.width, height / viewport.height);
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        fail(error);
    return imageOf(surface.get());
}

} // namespace kelvora::packager
