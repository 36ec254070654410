#pragma once

#include "Classes/pieces/JewelTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

/// What is kept of a piece, and its text: "3-5-3-1-0" is a red fire jewel in row 3, column 5.
struct JewelsSaveString {
    int row = 0;
    int col = 0;
    jewels_type type = jewels_blue;
    bool fire = false;
    PROPERTY_TYPE item = PROPERTY_NONE;

    /// Nothing for a text of fewer than five parts, or with a type or item that does not exist. A
    /// part that is no number reads as 0. Whether the cell lies on a board is the caller's to test.
    static std::optional<JewelsSaveString> parse(std::string_view text);
    std::string toString() const;

    bool operator==(const JewelsSaveString&) const = default;
};

} // namespace kelvora
