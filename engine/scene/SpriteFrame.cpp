/*
 * Reads the property list of a sheet into sprite frames and caches them by name across sheets. For
 * addSheet(), readSheet() passes each entry to readFrame(), which turns pixels counted from the
 * top into points counted from the lower left corner. The cache also notes which textures each
 * list's frames use, and the same record tells addSheet() that a list has been loaded.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kelvora {
namespace {

/// The whole numbers, separated by commas, of one value of a frame.
template <std::size_t count>
std::optional<std::array<float, count>> readNumbers(const PropertyList& frame,
                                                    std::string_view key) {
    const std::string* text = frame.findText(key);
    if (!text)
        return std::nullopt;
    std::array<float, count> numbers{};
    const char* next = text->data();
    const char* const end = next + text->size();
    for (float& number : numbers) {
        // Unsigned, so a minus sign fails the whole value, as do a space before a number and a
        // number too large.
        unsigned value = 0;
        const auto [rest, error] = std::from_chars(next, end, value);
        if (error != std::errc{})
            return std::nullopt;
        number = static_cast<float>(value);
        // Steps over the one separating character. When the text ends too soon, the next number
        // finds an empty range and fails; numbers beyond the count are ignored.
        next = rest == end ? end : rest + 1;
    }
    return numbers;
}

/// What a list says of all its frames.
struct SheetHeading {
    // Only a view of the caller's string or the list's text, so both must outlive the heading.
    std::string_view textureFile;
    std::string halfPrefix;
    // Pixels per point, and above 0 since readSheet() sees to it; readFrame() divides by it.
    float scale;

    Texture* textureOf(std::string_view file) const {
        TextureCache& cache = TextureCache::shared();
        Texture* texture = cache.refer(file);
        // The prefix goes before the whole file name, directories included. An empty one means
        // that the sheet has no half texture.
        if (!halfPrefix.empty())
            texture->setHalf(cache.refer(halfPrefix + std::string(file)));
        return texture;
    }
};

Ref<SpriteFrame> readFrame(const PropertyList& entry, const SheetHeading& sheet) {
    const auto rect = readNumbers<4>(entry, "rect");
    const auto offset = readNumbers<2>(entry, "offset");
    const auto size = readNumbers<2>(entry, "size");
    // A frame may name a texture file of its own, which goes before the sheet's.
    const std::string* ownFile = entry.findText("file");
    const std::string_view file = ownFile ? std::string_view(*ownFile) : sheet.textureFile;
    if (!rect || !offset || !size || file.empty())
        return nullptr;

    const float scale = sheet.scale;
    const auto [x, y, width, height] = *rect;
    const auto [left, top] = *offset;
    const auto [fullWidth, fullHeight] = *size;
    // The offset is that of the stored part's upper left corner. With a full height of 100, a top
    // of 10, a height of 40 and a scale of 2, the box starts (100 - 10 - 40) / 2 = 25 points above
    // the bottom.
    const Rect box{left / scale, (fullHeight - top - height) / scale, width / scale,
                   height / scale};
    return makeRef<SpriteFrame>(sheet.textureOf(file), Rect{x, y, width, height}, box,
                                Size{fullWidth / scale, fullHeight / scale});
}

Rect wholeOf(const Texture* texture) {
    return {0, 0, texture->getPixelSize().width, texture->getPixelSize().height};
}

} // namespace

SpriteFrame::SpriteFrame(Texture* whole)
    : SpriteFrame(whole, wholeOf(whole), wholeOf(whole), whole->getPixelSize()) {}

SpriteFrame::SpriteFrame(Texture* texture, Rect pixels, Rect box, Size size)
    : texture(texture), pixels(pixels), box(box), size(size) {}

StringMap<Ref<SpriteFrame>> readSheet(std::string_view listFile, std::string_view textureFile) {
    auto list = PropertyList::read(listFile);
    if (!list)
        return {};
    if (textureFile.empty())
        textureFile = list->texts["texture"];
    const auto scale = static_cast<float>(list->numbers["scale"]);
    // A scale that is zero or negative counts as 1.
    const SheetHeading heading{textureFile, list->texts["halfPrefix"], scale > 0 ? scale : 1};

    StringMap<Ref<SpriteFrame>> frames;
    for (const auto& [name, entry] : list->dictionaries["frames"].dictionaries) {
        if (Ref<SpriteFrame> frame = readFrame(entry, heading))
            frames[name] = std::move(frame);
        else
            logErrorOnce("The frame \"{}\" of the sheet \"{}\" is damaged", name, listFile);
    }
    return frames;
}

SpriteFrameCache& SpriteFrameCache::shared() {
    // Never freed, so no destructor takes the cache away while other static objects are being
    // destroyed.
    static auto& cache = *new SpriteFrameCache;
    return cache;
}

void SpriteFrameCache::addSheet(std::string_view listFile, std::string_view textureFile) {
    // The entry is made before the list is read, so a list that gives no frames also counts as
    // loaded until clear().
    const auto [sheet, added] = sheets.try_emplace(std::string(listFile));
    if (!added)
        return;
    StringMap<Ref<SpriteFrame>> read = readSheet(listFile, textureFile);
    for (const auto& [name, frame] : read) {
        Texture* texture = frame->texture;
        if (std::ranges::find(sheet->second, texture) == sheet->second.end())
            sheet->second.push_back(texture);
    }
    // Comes after the loop because it moves the frames out. A name that the cache already has
    // keeps its earlier frame.
    frames.merge(std::move(read));
}

std::vector<Texture*> SpriteFrameCache::getTextures(std::string_view listFile) const {
    const auto sheet = sheets.find(listFile);
    return sheet == sheets.end() ? std::vector<Texture*>{} : sheet->second;
}

SpriteFrame* SpriteFrameCache::getFrame(std::string_view name) const {
    const auto found = frames.find(name);
    if (found != frames.end())
        return found->second;
    logErrorOnce("No loaded sheet has the frame \"{}\"", name);
    return nullptr;
}

void SpriteFrameCache::clear() {
    // Frames that sprites hold live on through their references. Forgetting the sheets as well
    // lets addSheet() read them again.
    frames.clear();
    sheets.clear();
}

} // namespace kelvora
