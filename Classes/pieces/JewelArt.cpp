/*
 * Looks up the resource keys of a piece type in a constant table with one row for each type.
 */
#include "Classes/pieces/JewelArt.h"

namespace kelvora {
namespace {

// In the order of the types, from jewels_yellow on.
constexpr std::array<JewelArt, jewels_rearrangement> ART{{
    {"play_item_gem_yellow", "play_fire_yellow", "play_mask_yellow", "play_explosion_yellow"},
    {"play_item_gem_blue", "play_fire_blue", "play_mask_blue", "play_explosion_blue"},
    {"play_item_gem_red", "play_fire_red", "play_mask_red", "play_explosion_red"},
    {"play_item_gem_green", "play_fire_green", "play_mask_green", "play_explosion_green"},
    {"play_item_gem_orange", "play_fire_orange", "play_mask_orange", "play_explosion_orange"},
    {"play_item_gem_purple", "play_fire_purple", "play_mask_purple", "play_explosion_purple"},
    {"play_item_gem_white", "play_fire_white", "play_mask_white", "play_explosion_white"},
    {"play_effect_special", "play_effect_special", "play_mask_special", "play_explosion_special"},
    {"play_item_rearrangement", "play_item_rearrangement", "play_mask_orange",
     "play_explosion_blue"},
}};

} // namespace

// The types count from 1 and the rows from 0: red is 3, so its keys are in row 2. The isPiece()
// test keeps jewels_empty and numbers beyond the last type from indexing outside the table.
JewelArt artOf(jewels_type type) {
    return isPiece(type) ? ART[type - jewels_yellow] : JewelArt{};
}

} // namespace kelvora
