#include "Classes/help/HelpBoard.h"

#include "Classes/core/Services.h"

#include <algorithm>
#include <array>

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

using BoardTypes = HelpBoard::Types;

/// Ways in which the four jewels of a row trade places in pairs: the partner of each column.
using Pairing = std::array<int, SHUFFLED_SIZE>;
constexpr std::array<Pairing, 3> PAIRINGS{{{1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}}};
/// A pairing for each reshuffled row.
constexpr int RESHUFFLES = PAIRINGS.size() * PAIRINGS.size() * PAIRINGS.size() * PAIRINGS.size();

jewels_type& typeIn(BoardTypes& types, int row, int col) {
    return types[row * HELP_BOARD_COLUMNS + col];
}

/// Empty outside the board and where nothing is known.
jewels_type typeAt(const BoardTypes& types, int row, int col) {
    const bool inside = row >= 0 && row < HELP_BOARD_ROWS && col >= 0 && col < HELP_BOARD_COLUMNS;
    return inside ? types[row * HELP_BOARD_COLUMNS + col] : jewels_empty;
}

/// Whether the jewel of the cell stands in a run of three with neighbours already known.
bool completesRun(const BoardTypes& types, int row, int col) {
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
    return type != jewels_empty && (runsAlong(0, 1) || runsAlong(1, 0));
}

bool holdsRun(const BoardTypes& types) {
    for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
        for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
            if (completesRun(types, row, col))
                return true;
        }
    }
    return false;
}

/// A reshuffle is a number that names a pairing for each low row: counted in threes, the lowest
/// row's is its last digit.
const Pairing& pairingOf(int reshuffle, int row) {
    for (int below = 0; below < row; ++below)
        reshuffle /= std::ssize(PAIRINGS);
    return PAIRINGS[reshuffle % std::ssize(PAIRINGS)];
}

/// The types once each of the low rows has traded places in its pairing.
BoardTypes reshuffled(BoardTypes types, int reshuffle) {
    for (int row = 0; row < SHUFFLED_SIZE; ++row) {
        const BoardTypes before = types;
        for (int col = 0; col < SHUFFLED_SIZE; ++col)
            typeIn(types, row, col) = typeAt(before, row, pairingOf(reshuffle, row)[col]);
    }
    return types;
}

/// The types once the page's move has been made: the touched jewel traded with its partner or, on
/// the page about the rearrangement jewel, gone, and the jewels above it fallen into its place.
BoardTypes afterMove(const HelpPage& page, BoardTypes types) {
    const auto [row, col] = page.touched;
    if (page.lesson != HelpLesson::reshuffle) {
        std::swap(typeIn(types, row, col), typeIn(types, page.partner.row, page.partner.col));
        return types;
    }
    for (int above = row; above < TOP_ROW; ++above)
        typeIn(types, above, col) = typeAt(types, above + 1, col);
    typeIn(types, TOP_ROW, col) = jewels_empty;
    return types;
}

/// Where a jewel that the move does not trade stands once it has been made.
int rowAfterMove(const HelpPage& page, int row, int col) {
    const bool falls =
        page.lesson == HelpLesson::reshuffle && col == page.touched.col && row > page.touched.row;
    return falls ? row - 1 : row;
}

/// Whether the rows can be reshuffled without lining up three, whichever colour the refill gives
/// the jewel that comes in at the top of the touched column.
bool leavesClearReshuffle(const HelpPage& page, BoardTypes types) {
    const int col = page.touched.col;
    for (int colour = jewels_yellow; colour <= jewels_white; ++colour) {
        typeIn(types, TOP_ROW, col) = jewels_type{colour};
        if (completesRun(types, TOP_ROW, col))
            continue; // the refill does not give it
        bool clear = false;
        for (int reshuffle = 0; reshuffle < RESHUFFLES && !clear; ++reshuffle)
            clear = !holdsRun(reshuffled(types, reshuffle));
        if (!clear)
            return false;
    }
    return true;
}

/// The scripted types as they stand, and a random colour for every other cell, drawn row after row
/// from the bottom. The help matches only the run that its move makes, so a random colour is drawn
/// again while it would line up three with its neighbours, on the board as it is dealt or once the
/// move has been made. The scripted boards leave a colour for every cell. The few boards that no
/// reshuffle could leave without a run are dealt again.
BoardTypes dealTypes(const HelpPage& page) {
    BoardTypes types{};
    do {
        for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
            for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
                const char letter = page.layout[TOP_ROW - row][col];
                typeIn(types, row, col) = letter == '.'
                                              ? jewels_empty
                                              : static_cast<jewels_type>(TYPE_LETTERS.find(letter));
            }
        }
        for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
            for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
                if (page.layout[TOP_ROW - row][col] != '.')
                    continue;
                jewels_type& type = typeIn(types, row, col);
                do {
                    type = jewels_type{Config::getRandomNumber(jewels_yellow, jewels_white + 1)};
                } while (completesRun(types, row, col) ||
                         completesRun(afterMove(page, types), rowAfterMove(page, row, col), col));
            }
        }
    } while (page.lesson == HelpLesson::reshuffle &&
             !leavesClearReshuffle(page, afterMove(page, types)));
    return types;
}

/// A colour from the refill's table, drawn again while it would line up three with the jewels
/// known around the cell; at most four colours are ruled out, since those above it are not known.
jewels_type drawRefillColour(BoardTypes& types, int row, int col) {
    jewels_type& type = typeIn(types, row, col);
    do {
        type = drawColour(REFILL_TABLE);
    } while (completesRun(types, row, col));
    return type;
}

/// Makes a new jewel of an eliminated one, waiting above the board.
void recycle(JewelsSprite& jewel, jewels_type type, HelpCell cell) {
    jewel.setType(type);
    jewel.setCell(cell.row, cell.col);
    jewel.setPosition(cellCentre(jewel.getRow(), jewel.getCol()));
}

} // namespace

void HelpBoard::deal(const HelpPage& page, SpriteBatch& jewelBatch, ParticleBatch& particleBatch) {
    clear();
    const BoardTypes types = dealTypes(page);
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
    BoardTypes types = settledTypes();
    int waitingRow = HELP_BOARD_ROWS;
    for (JewelsSprite* gap : gaps) {
        const int row = waitingRow - std::ssize(gaps);
        recycle(*gap, drawRefillColour(types, row, col), {waitingRow++, col});
    }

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

BoardTypes HelpBoard::settledTypes() const {
    BoardTypes types{};
    for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
        int row = 0;
        for (int from = 0; from < HELP_BOARD_ROWS; ++from) {
            const JewelsSprite* jewel = at({from, col});
            const bool stays = from == TOP_ROW ||
                               (jewel->isVisible() && jewel->getState() != JewelsStateEliminate);
            if (stays)
                typeIn(types, row++, col) = jewel->getType();
        }
    }
    return types;
}

// Of the reshuffles, one is drawn that lines up no three, when there is one.
void HelpBoard::noMoveJewels() {
    const BoardTypes types = settledTypes();
    std::vector<int> clear;
    for (int reshuffle = 0; reshuffle < RESHUFFLES; ++reshuffle) {
        if (!holdsRun(reshuffled(types, reshuffle)))
            clear.push_back(reshuffle);
    }
    const int reshuffle = clear.empty() ? Config::getRandomNumber(0, RESHUFFLES)
                                        : clear[Config::getRandomNumber(0, std::ssize(clear))];
    for (int row = 0; row < SHUFFLED_SIZE; ++row) {
        const Pairing& pairing = pairingOf(reshuffle, row);
        for (int col = 0; col < SHUFFLED_SIZE; ++col) {
            if (col < pairing[col])
                trade({row, col}, {row, pairing[col]}, JewelsStateShift);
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
