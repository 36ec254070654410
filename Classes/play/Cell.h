#pragma once

#include <array>
#include <string_view>

namespace kelvora {

inline constexpr int BOARD_COLUMNS = 8;
inline constexpr int BOARD_VISIBLE_ROWS = 8;
/// The visible rows, and above them the hidden row that refills drop from.
inline constexpr int BOARD_ROWS = BOARD_VISIBLE_ROWS + 1;
inline constexpr int BOARD_CELLS = BOARD_ROWS * BOARD_COLUMNS;

/// A place on the board, or the way from one to another. Row 0 is at the bottom.
struct Cell {
    int row = 0;
    int col = 0;

    static constexpr Cell fromIndex(int index) {
        return {index / BOARD_COLUMNS, index % BOARD_COLUMNS};
    }
    constexpr int index() const { return row * BOARD_COLUMNS + col; }

    constexpr bool isOnBoard() const {
        return row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLUMNS;
    }
    constexpr bool isVisible() const { return isOnBoard() && row < BOARD_VISIBLE_ROWS; }

    constexpr bool operator==(const Cell&) const = default;
    constexpr Cell operator+(Cell other) const { return {row + other.row, col + other.col}; }
    constexpr Cell operator-(Cell other) const { return {row - other.row, col - other.col}; }
    constexpr Cell operator*(int times) const { return {row * times, col * times}; }
};

inline constexpr Cell NO_CELL{-1, -1};

template <int ROWS>
constexpr auto cellsOfRows() {
    std::array<Cell, ROWS * BOARD_COLUMNS> cells{};
    for (int index = 0; index < ROWS * BOARD_COLUMNS; ++index)
        cells[index] = Cell::fromIndex(index);
    return cells;
}

// Row by row from the bottom, and each row from the left.
inline constexpr auto ALL_CELLS = cellsOfRows<BOARD_ROWS>();
inline constexpr auto VISIBLE_CELLS = cellsOfRows<BOARD_VISIBLE_ROWS>();

enum MOVE_DIRECTION : int {
    MOVE_DIRECTION_LEFT = 1,
    MOVE_DIRECTION_RIGHT,
    MOVE_DIRECTION_UP,
    MOVE_DIRECTION_DOWN,
};

inline constexpr std::array MOVE_DIRECTIONS{MOVE_DIRECTION_LEFT, MOVE_DIRECTION_RIGHT,
                                            MOVE_DIRECTION_UP, MOVE_DIRECTION_DOWN};

constexpr Cell stepOf(MOVE_DIRECTION direction) {
    constexpr std::array<Cell, 4> STEPS{{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
    return STEPS[direction - MOVE_DIRECTION_LEFT];
}

// The first two numbers of "3-4-1-0-0", and of "3,4". NO_CELL when there are fewer.
Cell strToRowColWithDash(std::string_view text);
Cell stringToRowCol(std::string_view text);

} // namespace kelvora
