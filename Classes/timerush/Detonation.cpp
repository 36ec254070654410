/*
 * Sets off the jewels left at the end of a game, one for each call that finds the board at rest. A
 * started walk or blast makes the following calls return early until it has settled, which is what
 * keeps the detonations apart.
 */
#include "Classes/timerush/Detonation.h"

#include "Classes/play/PlayScene.h"

namespace kelvora {
namespace {

// Eight shares for seven colours: purple has two.
constexpr std::array WALK_COLOURS{jewels_purple, jewels_blue,   jewels_green, jewels_yellow,
                                  jewels_red,    jewels_orange, jewels_white, jewels_purple};

JewelsSprite* findSpecialJewel(const JewelsBoard& board) {
    for (JewelsSprite* jewel : board.getAllJewels()) {
        if (jewel->getType() == jewels_special && ownCell(*jewel).isVisible())
            return jewel;
    }
    return nullptr;
}

JewelsSprite* findFireJewel(const JewelsBoard& board) {
    for (Cell cell : VISIBLE_CELLS) {
        if (board.at(cell).getHasTurnToFireJew())
            return &board.at(cell);
    }
    return nullptr;
}

} // namespace

void detonateLeftovers(PlayScene& game) {
    // These two run in every call, even one that then finds the board still busy and returns.
    game.input.dropSelection();
    game.matches.detectJewels();
    if (game.walk.isRunning() || !game.board.isCalm() || !game.board.isAtRest())
        return;

    // Fire jewels wait until no visible special jewel is left.
    if (JewelsSprite* special = findSpecialJewel(game.board))
        game.walk.start(*special, WALK_COLOURS[Config::getRandomNumber(0, WALK_COLOURS.size())]);
    else if (JewelsSprite* fireJewel = findFireJewel(game.board))
        game.blasts.fireEliminate(*fireJewel, false, 0);
    else
        game.ending.endFinale();
}

} // namespace kelvora
