#pragma once

#include "Classes/play/JewelsBoard.h"

namespace kelvora {

class PlayScene;

/// Collects what a detection pass has found and, at its end, carries it out on the board.
class Eliminations {
public:
    explicit Eliminations(PlayScene& game) : game(game) {}

    void beginPass();
    void addMatched(std::span<JewelsSprite* const> jewels);
    void addFireProduct(JewelsSprite& jewel) { fireProductList.push_back(&jewel); }
    void addSpecialProduct(JewelsSprite& jewel) { specialProductList.push_back(&jewel); }
    void endPass(int passTotal);
    /// What the last pass eliminated, every jewel once.
    const JewelList& getEliminateList() const { return eliminateList; }

    /// A deferred jewel stays as it is, and so can be matched, until the end of the pass.
    void eliminate(JewelsSprite& jewel, bool defer);
    /// Takes the mode's item from a jewel that carries it, and gives the player its reward.
    void collectItem(JewelsSprite& jewel);
    /// The jewels of the last pass that are still shrinking vanish at once.
    void hideLeavingJewels();

private:
    void blastSwappedJewel(int passTotal);
    void weedFireProducts();
    void letBurningSquareGo();
    void eliminateListed();
    void makeFireJewels();
    void makeSpecialJewels();
    void clearFoundMarks();
    void clearFallMarks();

    PlayScene& game;
    JewelList eliminateList;
    JewelList fireProductList;
    JewelList specialProductList;
};

} // namespace kelvora
