#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/sdl/Surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvora {
namespace {

/// What a file's first bytes promise.
struct Header {
    std::size_t width;
    std::size_t height;
    SDL_Surface* (*decode)(SDL_RWops*);
};

/// Bytes beyond the end count as missing digits.
std::size_t bigEndian(std::string_view data, std::size_t at, std::size_t bytes) {
    std::size_t value = 0;
    for (const char byte : data.substr(std::min(at, data.size()), bytes))
        value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

std::optional<Header> readPngHeader(std::string_view data) {
    if (!data.starts_with("\x89PNG\r\n\x1a\n") || data.size() < 24 || data.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Header{bigEndian(data, 16, 4), bigEndian(data, 20, 4), IMG_LoadPNG_RW};
}

std::optional<Header> readJpegHeader(std::string_view data) {
    if (!data.starts_with("\xff\xd8"))
        return std::nullopt;
    constexpr std::size_t BASELINE_FRAME = 0xFFC0;
    constexpr std::size_t PROGRESSIVE_FRAME = 0xFFC2;
    for (std::size_t at = 2; at < data.size(); at += 2 + bigEndian(data, at + 2, 2)) {
        const std::size_t marker = bigEndian(data, at, 2);
        if (marker >= BASELINE_FRAME && marker <= PROGRESSIVE_FRAME)
            return Header{bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2), IMG_LoadJPG_RW};
        // Only tables, comments and application data may come first. After anything else the
        // decoder might find another frame than the one measured here.
        const bool table = marker == 0xFFC4 || marker == 0xFFDB || marker == 0xFFDD;
        if (!table && marker != 0xFFFE && (marker & 0xFFF0) != 0xFFE0)
            break;
    }
    return std::nullopt;
}

} // namespace

std::optional<Image> Image::read(const std::filesystem::path& path, int largestSide) {
    std::string fault;
    auto image = decode(path, fault, largestSide);
    if (!image)
        logUnreadable(path, fault);
    return image;
}

std::optional<Image> Image::decode(const std::filesystem::path& path, std::string& fault,
                                   int largestSide) {
    const auto refuse = [&](std::string_view reason) {
        fault = reason;
        return std::nullopt;
    };
    const auto data = files::read(path);
    if (!data)
        return refuse("it cannot be read");
    auto header = readPngHeader(*data);
    if (!header)
        header = readJpegHeader(*data);
    if (!header)
        return refuse("it is neither PNG nor JPEG");
    const auto largest = static_cast<std::size_t>(std::clamp(largestSide, 0, MAX_SIDE));
    if (header->width > largest || header->height > largest)
        return refuse("it is too large");

    const Handle<SDL_RWops, SDL_RWclose> stream(
        SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())));
    auto image = toImage(Surface(header->decode(stream.get())));
    if (!image)
        return refuse("it is damaged");
    return image;
}

void Image::logUnreadable(const std::filesystem::path& path, std::string_view fault) {
    logErrorOnce("Cannot load the picture \"{}\": {}", path.string(), fault);
}

// The decoders count their users in plain variables when first used. So do the pixel formats that
// surfaces share, which a thread would otherwise free while another takes them up again; those that
// pictures are decoded into and copied to are kept from here on.
void Image::prepareDecoding() {
    static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    static const std::array kept{
        SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32), SDL_AllocFormat(SDL_PIXELFORMAT_RGB24),
        SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888), SDL_AllocFormat(SDL_PIXELFORMAT_INDEX8)};
    (void)ready;
    (void)kept;
}

bool Image::writePng(const std::filesystem::path& path) const {
    return IMG_SavePNG(surfaceOver(*this).get(), path.c_str()) == 0;
}

} // namespace kelvora
