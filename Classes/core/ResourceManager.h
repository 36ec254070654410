#pragma once

#include "engine/base/Geometry.h"
#include "engine/files/PropertyList.h"

#include <string>
#include <string_view>

namespace kelvora {

class Texture;

/// Turns logical keys into the package's names and into positions. Services.h has the short forms.
class ResourceManager {
public:
    /// Reads the package's two lists when first called.
    static ResourceManager& defaultResourceManager();

    ResourceManager(PropertyList resourceMapping, PropertyList itemPositions);

    /// Null when the key is missing.
    const std::string* getResourceName(std::string_view key) const;
    const std::string* getMusicName(std::string_view key) const { return getResourceName(key); }
    /// In design points; (0, 0), with a log line, when the key is missing.
    Point getItemPosition(std::string_view key) const;

    /// The name of a sheet's list or of its picture; null when it has none.
    const std::string* getTexturePackageName(bool list, std::string_view name) const;
    /// Loads a sheet and answers the texture of one of its frames; null without such a frame.
    Texture* getTextureFromPackage(std::string_view frameName, std::string_view listFile) const;

private:
    PropertyList mapping;
    PropertyList positions;
};

} // namespace kelvora
