#include "Classes/help/HelpBoard.h"

#include "Classes/core/Services.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace kelvora {
namespace {

/// A layout's letters in the order of the types; '*' only keeps the special jewel's place.
constexpr std::string_view TYPE_LETTERS = ".YBRGOPW*@";
constexpr int TOP_ROW = HELP_BOARD_ROWS - 1;
/// The reshuffle keeps to the square of this many rows and columns.
constexpr int SHUFFLED_SIZE = 4;
constexpr int SHORTEST_RUN = 3;
/// Ten steps from opaque to gone.
constexpr int FADE_STEP = 26;

using DealtTypes = std::array<jewels_type, HELP_BOARD_ROWS * HELP_BOARD_COLUMNS>;

/// Empty outside the board and where nothing has been drawn yet.
jewels_type typeAt(const DealtTypes& types, int row, int col) {
    const bool inside = row >= 0 && row < HELP_BOARD_ROWS && col >= 0 && col < HELP_BOARD_COLUMNS;
    return inside ? types[row * HELP_BOARD_COLUMNS + col] : jewels_empty;
}

/// Whether the jewel of the cell stands in a run of three with neighbours already known.
bool completesRun(const DealtTypes& types, int row, int col) {
    const jewels_type type = typeAt(types, row, col);
    const auto runsAlong = [&](int rowStep, int colStep) {
        for (int first = -(SHORTEST_RUN - 1); first <= 0; ++first) {
            int same = 0;
            for (int place = first; place < first + SHORTEST_RUN; ++place)
                same += typeAt(types, row + place * rowStep, col + place * colStep) == type;
            if (same == SHORTEST_RUN)
                return true;
        }
        return false;
    };
    return runsAlong(0, 1) || runsAlong(1, 0);
}

/// The scripted types as they stand, and a random colour for every other cell, drawn row after row
/// from the bottom. The help matches only the run that its move makes, so a random colour is drawn
/// again while it would line up three with its neighbours; at most six colours are ruled out.
DealtTypes dealTypes(const HelpLayout& layout) {
    DealtTypes types{};
    for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
        for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
            const char letter = layout[TOP_ROW - row][col];
            if (letter != '.')
                types[row * HELP_BOARD_COLUMNS + col] =
                    static_cast<jewels_type>(TYPE_LETTERS.find(letter));
        }
    }
    for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
        for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
            if (layout[TOP_ROW - row][col] != '.')
                continue;
            jewels_type& type = types[row * HELP_BOARD_COLUMNS + col];
            do {
                type = jewels_type{Config::getRandomNumber(jewels_yellow, jewels_white + 1)};
            } while (completesRun(types, row, col));
        }
    }
    return types;
}

int takeAtRandom(std::vector<int>& values) {
    const auto place = values.begin() + Config::getRandomNumber(0, static_cast<int>(values.size()));
    const int value = *place;
    values.erase(place);
    return value;
}

/// Makes a new jewel of an eliminated one, waiting above the board.
void recycle(JewelsSprite& jewel, HelpCell cell) {
    jewel.setType(drawColour(REFILL_TABLE));
    jewel.setCell(cell.row, cell.col);
    jewel.setPosition(cellCentre(jewel.getRow(), jewel.getCol()));
}

} // namespace

void HelpBoard::deal(const HelpLayout& layout, SpriteBatch& jewelBatch,
                     ParticleBatch& particleBatch) {
    clear();
    const DealtTypes types = dealTypes(layout);
    for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
        for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
            auto* jewel = JewelsSprite::create(typeAt(types, row, col), &particleBatch);
            if (!jewel)
                return clear();
            jewel->setCell(row, col);
            jewel->changeState(JewelsStateAppear); // puts it in its cell before it is first drawn
            jewelBatch.addChild(jewel);
            cells.emplace_back(jewel);
        }
    }
}

void HelpBoard::clear() {
    for (JewelsSprite* jewel : cells)
        jewel->removeFromParent();
    cells.clear();
}

HelpBoard::Jewels HelpBoard::column(int col, int height) const {
    Jewels jewels;
    for (int row = 0; row < height; ++row)
        jewels.emplace_back(at({row, col}));
    return jewels;
}

bool HelpBoard::isSettled(int rows) const {
    return std::ranges::all_of(cells, [rows](const JewelsSprite* jewel) {
        return jewel->isAtRest() && (jewel->isVisible() || jewel->getRow() >= rows);
    });
}

bool HelpBoard::checkSpecialJewels(const Jewels& jewels) {
    return std::ranges::all_of(jewels, [&jewels](const JewelsSprite* jewel) {
        return jewel->getType() == jewels.front()->getType();
    });
}

bool HelpBoard::checkJewelsIsSameType(const Jewels& jewels) {
    return std::ssize(jewels) >= SHORTEST_RUN && checkSpecialJewels(jewels);
}

void HelpBoard::send(JewelsSprite* jewel, HelpCell cell, JewelsState move) {
    cells[indexOf(cell)] = jewel;
    jewel->setEndCell(cell.row, cell.col);
    jewel->changeState(move);
}

void HelpBoard::trade(HelpCell one, HelpCell other, JewelsState slide) {
    const Ref<JewelsSprite> first = at(one);
    const Ref<JewelsSprite> second = at(other);
    send(first, other, slide);
    send(second, one, slide);
}

void HelpBoard::controlJewels() {
    for (int col = 0; col < HELP_BOARD_COLUMNS && !isEmpty(); ++col) {
        bool hasGap = false;
        for (int row = 0; row < TOP_ROW; ++row) {
            if (!at({row, col})->isAtRest())
                return;
            hasGap |= !at({row, col})->isVisible();
        }
        if (hasGap)
            refillColumn(col);
    }
}

void HelpBoard::refillColumn(int col) {
    // The gaps go to the top and become the new jewels. The top row never counts as a gap.
    Jewels jewels = column(col, HELP_BOARD_ROWS);
    jewels.back()->setVisible(true);
    const auto gaps = std::ranges::stable_partition(jewels, &Node::isVisible);
    int waitingRow = HELP_BOARD_ROWS;
    for (JewelsSprite* gap : gaps)
        recycle(*gap, {waitingRow++, col});

    for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
        JewelsSprite* jewel = jewels[row];
        if (jewel->getRow() == row)
            continue;
        jewel->setVisible(true);
        jewel->setScale(1);
        jewel->setIsFallJewels(false);
        send(jewel, {row, col}, JewelsStateFall);
    }
}

void HelpBoard::noMoveJewels() {
    for (int row = 0; row < SHUFFLED_SIZE; ++row) {
        std::vector<int> columns(SHUFFLED_SIZE);
        std::iota(columns.begin(), columns.end(), 0);
        while (!columns.empty()) {
            const int one = takeAtRandom(columns);
            const int other = takeAtRandom(columns);
            trade({row, one}, {row, other}, JewelsStateShift);
        }
    }
}

void HelpBoard::changeDisappear() {
    for (JewelsSprite* jewel : cells)
        jewel->setOpacity(jewel->getOpacity() - FADE_STEP);
}

bool HelpBoard::checkAllReady() const {
    return std::ranges::all_of(cells,
                               [](const JewelsSprite* jewel) { return jewel->getOpacity() == 0; });
}

} // namespace kelvora
