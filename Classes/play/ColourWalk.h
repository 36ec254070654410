#pragma once

#include "Classes/play/JewelsBoard.h"

namespace kelvora {

class PlayScene;

/// What a special jewel does when it is swapped: it strikes every jewel of one kind in turn with
/// lightning, and then disappears itself.
class ColourWalk {
public:
    explicit ColourWalk(PlayScene& game) : game(game) {}

    void start(JewelsSprite& special, jewels_type type);
    /// One frame of a walk that is running.
    void controlSpecialEliminate(float dt);

    bool isRunning() const { return isColourWalk; }
    /// 0 when no walk runs. A game saved during a walk goes back to this score.
    float getScoreBeforeWalk() const { return scoreBeforeWalk; }

    /// The cells that hold the type, in the order in which the special jewel would strike them.
    std::vector<Cell> specialJewEliminate(const JewelsSprite& special, jewels_type type) const;

private:
    JewelsSprite* jewelStandingOn(Cell cell) const;
    void strike(JewelsSprite& jewel);
    void finish();

    PlayScene& game;
    bool isColourWalk = false;
    std::vector<Cell> walkTargets;
    std::size_t walkIndex = 0;
    Cell walkSpecialCell = NO_CELL;
    Point walkSpecialPoint;
    float scoreBeforeWalk = 0;
    TimeContrl colourWalkTimer{0.2f};
};

} // namespace kelvora
