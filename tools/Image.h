#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvora::packager {

/// Straight alpha: the colour is not multiplied by it.
struct Pixel {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Pixel&) const = default;
};

/// In pixels from the upper left.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height)
        : columns(width), rows(height), pixels(static_cast<size_t>(width) * height) {}

    int width() const { return columns; }
    int height() const { return rows; }
    Box bounds() const { return {0, 0, columns, rows}; }
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * columns + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * columns + x]; }

    /// What can be seen, with one clear pixel around it so that filtering keeps its edge soft.
    Box visibleBounds() const;
    Image cropped(const Box& box) const;
    /// Each pixel is the mean of four. Both sides must be even.
    Image halved() const;
    /// Copies `source` to (x, y) and repeats its outermost pixels `border` times around it.
    void paste(const Image& source, int x, int y, int border);
    /// Gives clear pixels the colour of a visible neighbour, or filtering would darken outlines.
    void spreadColour();

    /// Writes a JPEG over black when `isJpeg` says so, and otherwise a PNG.
    void save(const std::filesystem::path& file) const;

    bool operator==(const Image&) const = default;

private:
    Pixel meanOfFour(int left, int top) const;
    Pixel mostOpaqueAround(int x, int y) const;
    Image overBlack() const;

    int columns = 0, rows = 0;
    std::vector<Pixel> pixels;
};

bool isJpeg(const std::filesystem::path& file);

} // namespace kelvora::packager
