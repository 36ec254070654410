#pragma once

#include "Classes/pieces/HintSprite.h"
#include "Classes/play/JewelsBoard.h"

namespace kelvora {

class PlayScene;

/// Helps a player who is stuck: points at a move, or announces that there is none and reshuffles.
class Hints {
public:
    explicit Hints(PlayScene& game) : game(game) {}

    /// A hint breaks the streak, and costs points unless it shows the same cell as the last.
    void btnHintPressed(Object* sender);
    /// Whether the hint button answers: only while the game is played, and in a mode that says so,
    /// not during a colour walk or a special jewel's explosion.
    bool isOffered() const;
    /// Gives a hint for free whenever nothing has been eliminated for a while.
    void hintWhenIdle(float dt);
    void restartIdleTime() { hintIdleTime = 0; }
    void hideArrows();

    /// One frame of the round from "no more moves" to the reshuffle.
    void reshuffleWhenStuck();

private:
    void chargeFor(Cell cell);
    void showArrows(Cell cell, bool isMove);
    bool isStuck() const;
    void showNoMoreMove();

    PlayScene& game;
    Cell hintCell = NO_CELL;
    HintSprite* hintSprite = nullptr;
    float hintIdleTime = 0;
    bool isAutoHint = false;
    Sprite* noMoreMovesText = nullptr;
    Ref<Action> noMoreMovesAction;
};

} // namespace kelvora
