/*
 * Answers lookups from two property lists that are read once and then kept. A list that can't be
 * read counts as empty, so its keys are simply missing: null for a name, a logged (0, 0) for a
 * position. Textures come from the engine's shared frame cache instead.
 */
#include "Classes/core/ResourceManager.h"

#include "Classes/core/Config.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdlib>

namespace kelvora {
namespace {

// The layout list is written at half the design's scale.
constexpr float POSITION_SCALE = 2;

PropertyList readList(std::string_view fileName) {
    return PropertyList::read(fileName).value_or(PropertyList{});
}

Point parsePoint(const std::string& text) {
    std::vector<std::string> numbers = Config::componentByChar(text, ',');
    // Makes both indexes valid whatever the text holds: "12" gives (12, 0), and a third number is
    // dropped.
    numbers.resize(2);
    return {std::strtof(numbers[0].c_str(), nullptr), std::strtof(numbers[1].c_str(), nullptr)};
}

} // namespace

ResourceManager& ResourceManager::defaultResourceManager() {
    static ResourceManager manager(readList("ResourcesMapping.plist"),
                                   readList("gameitemposition.plist"));
    return manager;
}

ResourceManager::ResourceManager(PropertyList resourceMapping, PropertyList itemPositions)
    : mapping(std::move(resourceMapping)), positions(std::move(itemPositions)) {}

const std::string* ResourceManager::getResourceName(std::string_view key) const {
    return mapping.findText(key);
}

Point ResourceManager::getItemPosition(std::string_view key) const {
    // An entry "20,30" comes out as (40, 60).
    if (const std::string* text = positions.findText(key))
        return parsePoint(*text) * POSITION_SCALE;
    logErrorOnce("The layout list has no position \"{}\"", key);
    return {};
}

const std::string* ResourceManager::getTexturePackageName(bool list, std::string_view name) const {
    // For the name "menu" the key is "menu_plist" or "menu_img".
    return mapping.findText(std::string(name) + (list ? "_plist" : "_img"));
}

Texture* ResourceManager::getTextureFromPackage(std::string_view frameName,
                                                std::string_view listFile) const {
    // The sheet goes in first, so that its frames can be found by name below.
    SpriteFrameCache::shared().addSheet(listFile);
    const SpriteFrame* frame = SpriteFrameCache::shared().getFrame(frameName);
    return frame ? frame->texture.get() : nullptr;
}

} // namespace kelvora
