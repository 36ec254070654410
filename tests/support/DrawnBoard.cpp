/*
 * Turns drawings into saved jewels and a live board back into letters, both through one string in
 * which a letter's position is its jewel type's number. Board rows count from the bottom but text
 * lines from the top, so each direction reverses the lines.
 */
#include "tests/support/DrawnBoard.h"

#include <cctype>

namespace kelvora {
namespace {

/// By jewels_type.
constexpr std::string_view LETTERS = " YBRGOPW*@";

// Jewels of one colour are a knight's move apart, so no swap brings three together.
jewels_type backgroundAt(Cell cell) {
    // Row 0 starts at yellow and row 1 two places on, at green, so neighbours differ both along a
    // row and up a column.
    constexpr std::array COLOURS{jewels_yellow, jewels_blue, jewels_green, jewels_orange,
                                 jewels_purple};
    return COLOURS[(cell.col + 2 * cell.row) % COLOURS.size()];
}

} // namespace

std::vector<JewelsSaveString> layOut(const Drawing& drawing, Cell origin) {
    std::vector<JewelsSaveString> jewels;
    // The lookup by index() below relies on ALL_CELLS running in index order.
    for (Cell cell : ALL_CELLS)
        jewels.push_back({cell.row, cell.col, backgroundAt(cell)});

    Cell cell = origin;
    for (auto line = drawing.rbegin(); line != drawing.rend(); ++line, ++cell.row) {
        cell.col = origin.col;
        // Unsigned, because the cctype functions are undefined for negative values.
        for (const unsigned char letter : *line) {
            JewelsSaveString& jewel = jewels.at(cell.index());
            if (letter != '.')
                jewel.type = static_cast<jewels_type>(LETTERS.find(std::toupper(letter)));
            jewel.fire = std::islower(letter);
            ++cell.col;
        }
    }
    return jewels;
}

char letterOf(const JewelsSprite& jewel) {
    if (!jewel.isVisible() || jewel.getState() == JewelsStateEliminate)
        return ' ';
    const char letter = LETTERS[jewel.getType()];
    return jewel.getHasTurnToFireJew() ? static_cast<char>(std::tolower(letter)) : letter;
}

std::string pictureOf(const JewelsBoard& board) {
    std::string picture;
    for (int row = BOARD_VISIBLE_ROWS - 1; row >= 0; --row) {
        for (int col = 0; col < BOARD_COLUMNS; ++col)
            picture += letterOf(board.at({row, col}));
        picture += '\n';
    }
    return picture;
}

} // namespace kelvora
