#pragma once

#include "engine/base/StringMap.h"

#include <optional>
#include <string_view>

namespace kelvora {

/// A dictionary of a property list, with its values sorted by kind. Other kinds are left out.
struct PropertyList {
    StringMap<std::string> texts;
    StringMap<double> numbers;
    StringMap<PropertyList> dictionaries;

    /// Reads a file of the package whose root is a dictionary; logs why when it cannot.
    static std::optional<PropertyList> read(std::string_view fileName);

    /// Null when the key is missing or its value is no text.
    const std::string* findText(std::string_view key) const;
};

} // namespace kelvora
