#pragma once

// The scripts of the help's demonstrations.

#include <array>
#include <string_view>

namespace kelvora {

inline constexpr int HELP_PAGE_COUNT = 7;
inline constexpr int HELP_BOARD_ROWS = 6;
inline constexpr int HELP_BOARD_COLUMNS = 5;

/// Row 0 is at the bottom.
struct HelpCell {
    int row = 0;
    int col = 0;
};

/// The top row comes first. A letter is a colour's initial, '@' the rearrangement jewel and '.' a
/// colour drawn at random.
using HelpLayout = std::array<std::string_view, HELP_BOARD_ROWS>;

/// What follows a page's move.
enum class HelpLesson { match, fireJewel, specialJewel, reshuffle, freeze, fever };

struct HelpPage {
    HelpLesson lesson;
    HelpLayout layout;
    /// The jewel that the player would touch, and the one that it is swapped with.
    HelpCell touched;
    HelpCell partner{};
    /// The run that the swap lines up stands at the foot of this column.
    int runColumn = 0;
    int runLength = 0;
    /// The rows that the page's picture leaves uncovered.
    int shownRows;
    std::string_view positionKey;
};

/// Null for a page without a demonstration.
const HelpPage* findHelpPage(int index);

} // namespace kelvora
