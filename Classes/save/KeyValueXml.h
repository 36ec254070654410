#pragma once

// The save data's text form: a root element "Root" with an element for each key, named after it.
//
// XML has no way to hold control characters or malformed UTF-8. A value with any is written as
// hexadecimal bytes, in an element marked encoding="hex".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct KeyNode {
    std::string key;
    std::string text;

    bool operator==(const KeyNode&) const = default;
};

using KeyNodes = std::vector<KeyNode>;

/// Whether the key can be an element's name.
bool isValidKey(std::string_view key);

/// Nothing when the text is not a well-formed document with a root element.
std::optional<KeyNodes> parseKeyValueXml(std::string_view xml);
/// Nothing when memory runs out.
std::optional<std::string> writeKeyValueXml(const KeyNodes& nodes);

} // namespace kelvora
