/*
 * Reads a cell as row, then column, from the first two parts of a text and ignores the rest:
 * "3-4-1-0-0" gives row 3, column 4.
 */
#include "Classes/play/Cell.h"

#include "Classes/core/Config.h"
#include "Classes/core/Text.h"

namespace kelvora {
namespace {

Cell readCell(std::string_view text, char separator) {
    const std::vector<std::string> parts = Config::componentByChar(text, separator);
    if (parts.size() < 2)
        return NO_CELL;
    return {leadingInt(parts[0]), leadingInt(parts[1])};
}

} // namespace

Cell strToRowColWithDash(std::string_view text) {
    return readCell(text, '-');
}

Cell stringToRowCol(std::string_view text) {
    return readCell(text, ',');
}

} // namespace kelvora
