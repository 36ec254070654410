#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvora {

/// Pixels in memory: rows from the top, four bytes each (red, green, blue, alpha).
struct Image {
    /// Some pictures come from the network, so larger ones are refused before they are decoded.
    static constexpr int MAX_SIDE = 4096;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// Decodes a PNG or a JPEG, whatever the file is called; logs why when it cannot. A picture
    /// with a side longer than the largest is refused.
    static std::optional<Image> read(const std::filesystem::path& path, int largestSide = MAX_SIDE);
    /// The same on any thread: tells why instead of logging it.
    static std::optional<Image> decode(const std::filesystem::path& path, std::string& fault,
                                       int largestSide = MAX_SIDE);
    static void logUnreadable(const std::filesystem::path& path, std::string_view fault);
    /// Readies the decoders before a second thread uses them.
    static void prepareDecoding();
    bool writePng(const std::filesystem::path& path) const;

    /// Multiplies the colours by their alpha, and answers whether every pixel is opaque.
    bool premultiply();
};

} // namespace kelvora
