#pragma once

#include "Classes/help/HelpPages.h"
#include "Classes/pieces/JewelsSprite.h"

#include <array>
#include <vector>

namespace kelvora {

/// The jewels of a demonstration, and what can be done with them. It finds no matches of its own.
class HelpBoard {
public:
    using Jewels = std::vector<Ref<JewelsSprite>>;
    /// The type of each cell, row after row from the bottom; empty where no jewel is known.
    using Types = std::array<jewels_type, HELP_BOARD_ROWS * HELP_BOARD_COLUMNS>;

    /// Replaces the jewels. The board stays empty when a picture is missing.
    void deal(const HelpPage& page, SpriteBatch& jewelBatch, ParticleBatch& particleBatch);
    void clear();

    /// Row after row from the bottom.
    const Jewels& getJewels() const { return cells; }
    bool isEmpty() const { return cells.empty(); }
    JewelsSprite* at(HelpCell cell) const { return cells[indexOf(cell)]; }
    /// The lowest jewels of a column.
    Jewels column(int col, int height) const;

    /// Every jewel is at rest, and there is no gap in the lowest rows.
    bool isSettled(int rows) const;
    /// No jewel differs in type from the first.
    static bool checkSpecialJewels(const Jewels& jewels);
    /// Three or more jewels, all of one type.
    static bool checkJewelsIsSameType(const Jewels& jewels);

    /// The two jewels trade cells, and slide there in this state.
    void trade(HelpCell one, HelpCell other, JewelsState slide);
    /// Lets jewels fall into the gaps, and drops the eliminated ones in again as new.
    void controlJewels();
    /// The reshuffle: the jewels of each low row trade places in pairs, so as to line up no three
    /// where they can.
    void noMoveJewels();

    /// One step of the fade-out.
    void changeDisappear();
    /// Whether every jewel has faded out.
    bool checkAllReady() const;

private:
    static int indexOf(HelpCell cell) { return cell.row * HELP_BOARD_COLUMNS + cell.col; }

    void refillColumn(int col);
    /// The types as the board will stand once its columns have fallen, row after row from the
    /// bottom; empty in the cells that new jewels are still to fill.
    Types settledTypes() const;
    void send(JewelsSprite* jewel, HelpCell cell, JewelsState move);

    Jewels cells;
};

} // namespace kelvora
