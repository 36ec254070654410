#pragma once

#include "Classes/play/JewelsBoard.h"

namespace kelvora {

class PlayScene;
struct ShapeTest;

/// Finds lines of one kind: those that stand on the board, and those that a move would make.
class MatchFinder {
public:
    using Group = std::span<JewelsSprite* const>;
    /// A test along a row or a column refuses jewels that a longer run that way has taken.
    enum class TestMode { row = 1, column, shape };

    explicit MatchFinder(PlayScene& game) : game(game) {}

    /// One pass over the board: every match is scored and its jewels start to disappear.
    void detectJewels();

    /// Whether there are three or more playable jewels, all of one kind.
    bool checkJewelsIsSameType(Group group, TestMode mode);
    /// Whether the jewel would complete a line on the neighbouring cell.
    bool checkMoveCanBeDis(JewelsSprite& jewel, MOVE_DIRECTION direction);
    /// Whether the player can do anything; see getHintList. Unless it is for a hint, a busy board
    /// gets the benefit of the doubt.
    bool findCanDecJewels(bool forHint);
    /// What the last search found: a jewel to move and its partner, or one jewel that needs none.
    const JewelList& getHintList() const { return hintList; }

    /// Some run has come straight from a move of the player's.
    bool isPlayerRun = false;

private:
    struct RunKind;
    enum class MatchKind { none, plain, withFire };

    bool checkSpecialJewels(Group group, TestMode mode);
    void noteFireJewels(Group group);

    void findFives();
    void findShapes();
    void findFoursAndThrees();
    void tryShape(const ShapeTest& test, Cell anchor);
    bool tryRun(const RunKind& kind, Cell start);
    void takeRun(const RunKind& kind, Group run);
    void blastListedFireJewels();
    void chooseProduct(const RunKind& kind, Group run, bool holdsFire);

    bool isBoardBusy() const;
    bool findMoveOf(Cell cell);
    bool findLoneJewel();

    PlayScene& game;
    MatchKind matchKind = MatchKind::none;
    int passTotal = 0;
    JewelList hintList;
};

} // namespace kelvora
