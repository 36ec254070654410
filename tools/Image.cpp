/*
 * Works on pixels held row by row in one vector: finds what is visible, crops, halves, pastes, and
 * saves through the stb encoders. A frame is cropped to its visible box first and has its colour
 * spread afterwards, so that the clear rim left by the crop takes on the outline's colour. Halving
 * and filtering come later and rely on that. Boxes and positions are not checked here, so callers
 * must keep them inside the image.
 */
#include "tools/Image.h"

#include "tools/Error.h"
#include "tools/Files.h"

#include <stb_image_write.h>

#include <algorithm>

namespace kelvora::packager {

namespace {

// Above 90 the encoder keeps colour at full resolution.
constexpr int JPEG_QUALITY = 94;
// The encoders read the pixel vector as raw bytes, so Pixel must stay four bytes in the order red,
// green, blue, alpha.
constexpr int CHANNELS = sizeof(Pixel);

// The encoders call this repeatedly with pieces of the output; `bytes` is the string that save
// passed along.
void append(void* bytes, void* data, int size) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), size);
}

} // namespace

// The right and bottom limits are exclusive. A lone visible pixel at (5, 5) gives 4 to 7 both
// ways, so the box {4, 4, 3, 3}.
Box Image::visibleBounds() const {
    int left = columns, top = rows, right = 0, bottom = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (at(x, y).alpha == 0)
                continue;
            left = std::min(left, std::max(x - 1, 0));
            top = std::min(top, std::max(y - 1, 0));
            right = std::max(right, std::min(x + 2, columns));
            bottom = std::max(bottom, std::min(y + 2, rows));
        }
    }
    // With nothing visible, left is still the full width and right still 0; one clear pixel then
    // stands in, so that the result has a size.
    return left < right ? Box{left, top, right - left, bottom - top} : Box{0, 0, 1, 1};
}

Image Image::cropped(const Box& box) const {
    Image result(box.width, box.height);
    for (int y = 0; y < box.height; ++y)
        std::copy_n(&at(box.x, box.y + y), box.width, &result.at(0, y));
    return result;
}

// Weighted by alpha, since the colour of a clear pixel means nothing.
Pixel Image::meanOfFour(int left, int top) const {
    int red = 0, green = 0, blue = 0, alpha = 0;
    for (const Pixel& pixel :
         {at(left, top), at(left + 1, top), at(left, top + 1), at(left + 1, top + 1)}) {
        red += pixel.red * pixel.alpha;
        green += pixel.green * pixel.alpha;
        blue += pixel.blue * pixel.alpha;
        alpha += pixel.alpha;
    }
    // Rounds to nearest, and gives 0 when all four are clear. One opaque pixel of red 255 beside
    // three clear ones keeps red 255, with alpha (255 + 2) / 4 = 64.
    const auto share = [](int sum, int of) { return uint8_t(of ? (sum + of / 2) / of : 0); };
    return {share(red, alpha), share(green, alpha), share(blue, alpha), share(alpha, 4)};
}

Image Image::halved() const {
    Image result(columns / 2, rows / 2);
    for (int y = 0; y < result.rows; ++y)
        for (int x = 0; x < result.columns; ++x)
            result.at(x, y) = meanOfFour(2 * x, 2 * y);
    return result;
}

void Image::paste(const Image& source, int x, int y, int border) {
    for (int row = -border; row < source.rows + border; ++row)
        for (int column = -border; column < source.columns + border; ++column)
            at(x + column, y + row) = source.at(std::clamp(column, 0, source.columns - 1),
                                                std::clamp(row, 0, source.rows - 1));
}

Pixel Image::mostOpaqueAround(int x, int y) const {
    Pixel best;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, rows - 1); ++row)
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, columns - 1); ++column)
            if (at(column, row).alpha > best.alpha)
                best = at(column, row);
    return best;
}

// Works in place. Restoring alpha to 0 keeps a filled pixel from serving as a source for the next
// one, so colour spreads by one pixel.
void Image::spreadColour() {
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (at(x, y).alpha == 0) {
                at(x, y) = mostOpaqueAround(x, y);
                at(x, y).alpha = 0;
            }
        }
    }
}

// JPEG has no alpha, so it is multiplied in beforehand: 200 at alpha 128 becomes 100.
Image Image::overBlack() const {
    Image result = *this;
    for (Pixel& pixel : result.pixels)
        for (uint8_t* channel : {&pixel.red, &pixel.green, &pixel.blue})
            *channel = static_cast<uint8_t>(*channel * pixel.alpha / 255);
    return result;
}

void Image::save(const std::filesystem::path& file) const {
    std::string bytes;
    const bool encoded =
        isJpeg(file)
            ? stbi_write_jpg_to_func(append, &bytes, columns, rows, CHANNELS,
                                     overBlack().pixels.data(), JPEG_QUALITY)
            : stbi_write_png_to_func(append, &bytes, columns, rows, CHANNELS, pixels.data(), 0);
    if (!encoded)
        throw Error("cannot encode {}", file.string());
    writeFile(file, bytes);
}

bool isJpeg(const std::filesystem::path& file) {
    return file.extension() == ".jpg";
}

} // namespace kelvora::packager
