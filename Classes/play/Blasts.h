#pragma once

#include "Classes/play/JewelsBoard.h"

#include <bitset>

namespace kelvora {

class PlayScene;

/// The blast of a fire jewel and the explosion of a special one, which set each other off. A jewel
/// that has gone off is marked as "already added" until the end of the next detection pass.
///
/// `defer` is true within a pass (see Eliminations::eliminate), and `points` is what that pass has
/// scored so far: a blast lengthens the player's streak only if the pass will not.
class Blasts {
public:
    explicit Blasts(PlayScene& game) : game(game) {}

    /// Whether the jewel would go off. In Time Rush a fire jewel does so once until the marks go.
    bool canBlast(const JewelsSprite& jewel) const;
    /// Clears the block of 3 x 3 cells around the jewel.
    void fireEliminate(JewelsSprite& jewel, bool defer, int points);
    /// Clears the jewel's row and column. The caller marks the jewel.
    void specialEliminate(JewelsSprite& special, bool defer, int points);
    /// Keeps the sound and the lightning of an explosion going for their time.
    void updateSpecialEffect(float dt);

    void countUsedSpecial() const;

    bool isSpecialExploding = false;
    /// Action's level change borrows it for the wait before the new board.
    TimeContrl specialEffectTimer{0.8f};
    /// By cell index: where jewels have been used up since the last drag.
    std::bitset<BOARD_CELLS> consumedSpecials;

private:
    /// What a blast has reached and will set off in turn.
    struct Chain {
        JewelList specials;
        JewelList fireJewels;
    };

    std::vector<Cell> blastCells(Cell centre) const;
    void hit(JewelsSprite& jewel, bool defer, Chain& chain);

    PlayScene& game;
    bool isSpecialSoundArmed = true;
};

} // namespace kelvora
