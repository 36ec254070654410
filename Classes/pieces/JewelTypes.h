#pragma once

// What a piece can be. Saved games store these numbers.

#include <array>

namespace kelvora {

enum jewels_type : int {
    jewels_empty,
    jewels_yellow,
    jewels_blue,
    jewels_red,
    jewels_green,
    jewels_orange,
    jewels_purple,
    jewels_white,
    jewels_special,
    jewels_rearrangement,
};

/// The item that a piece carries. Fire is a flag of its own.
enum PROPERTY_TYPE : int { PROPERTY_NONE, PROPERTY_WATCH, PROPERTY_SWITCH };

constexpr bool isColour(jewels_type type) {
    return type >= jewels_yellow && type <= jewels_white;
}

/// Whether a piece can be made of this type.
constexpr bool isPiece(jewels_type type) {
    return type >= jewels_yellow && type <= jewels_rearrangement;
}

/// Fifteen equal shares for seven colours, so one colour has a share to spare.
using ColourTable = std::array<jewels_type, 15>;

/// The first deal: white has the spare share.
inline constexpr ColourTable INITIAL_FILL_TABLE{
    jewels_yellow, jewels_red,   jewels_blue,   jewels_orange, jewels_yellow,
    jewels_red,    jewels_green, jewels_white,  jewels_green,  jewels_blue,
    jewels_purple, jewels_white, jewels_orange, jewels_white,  jewels_purple};

/// Refills and the boards of later levels: blue has the spare share.
inline constexpr ColourTable REFILL_TABLE{jewels_yellow, jewels_red,   jewels_blue,   jewels_orange,
                                          jewels_yellow, jewels_red,   jewels_green,  jewels_white,
                                          jewels_green,  jewels_blue,  jewels_purple, jewels_blue,
                                          jewels_orange, jewels_white, jewels_purple};

/// One draw from the table, with the game's random numbers.
jewels_type drawColour(const ColourTable& table);

} // namespace kelvora
