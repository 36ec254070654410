#pragma once

#include "tools/Value.h"
#include "tools/Xml.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kelvora::packager {

/// The folder of drawings, with its palette. Several threads may expand drawings at once.
class Drawings {
public:
    explicit Drawings(std::filesystem::path folder);

    /// The values that are in force everywhere.
    const Scope& palette() const { return paletteValues; }

    /// Turns a drawing into plain SVG.
    std::string expand(const std::filesystem::path& source, const Scope& parameters);

    /// The root of a drawing, which is read once. `source` is relative to the folder.
    const XmlNode& load(const std::filesystem::path& source);

    std::vector<std::filesystem::path> filesRead();

private:
    std::filesystem::path folder;
    Scope paletteValues;
    std::mutex mutex;
    std::map<std::filesystem::path, XmlNode> roots;
};

} // namespace kelvora::packager
