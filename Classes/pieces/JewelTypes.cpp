/*
 * Picks one slot of the table, so a colour's repeats weight its chance.
 */
#include "Classes/pieces/JewelTypes.h"

#include "Classes/core/Config.h"

namespace kelvora {

jewels_type drawColour(const ColourTable& table) {
    return table[Config::getRandomNumber(0, static_cast<int>(table.size()))];
}

} // namespace kelvora
