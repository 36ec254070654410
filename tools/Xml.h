#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::packager {

/// An element, or a run of text when it has no name. Plain data, so that threads can share it.
struct XmlNode {
    struct Attribute {
        std::string name, value;
    };

    /// With its prefix, as written.
    std::string name;
    std::string text;
    /// "file:line", for messages.
    std::string place;
    std::vector<Attribute> attributes;
    std::vector<XmlNode> children;

    bool isText() const { return name.empty(); }
    const std::string* find(std::string_view attribute) const;
    /// Throws when the attribute is missing.
    const std::string& require(std::string_view attribute) const;
};

/// The file's root element, without comments.
XmlNode readXml(const std::filesystem::path& file);

std::string escapeXml(std::string_view text);

} // namespace kelvora::packager
