#pragma once

#include "Classes/play/JewelsBoard.h"
#include "Classes/play/SavedGame.h"

namespace kelvora {

class KLVPlayActionScene;

/// The way from a full bar to the next level: the old board is blown away from the top, the new
/// one drops in from the bottom row up, and the jewels that the player has earned come back.
class LevelChange {
public:
    explicit LevelChange(KLVPlayActionScene& game) : game(game) {}

    void begin();
    /// One frame, until the new board's last row is on its way.
    void update(float dt);
    /// Hands the board back to the player once it has landed.
    void endWhenLanded() const;
    /// Gaps are left open from the first blown row on.
    bool holdsRefill() const { return isRowBombRunning; }
    /// From the full bar until the new board's last row has dropped in.
    bool isUnderWay() const { return isLevelCompleteStarted; }

    /// The level's number flies in.
    void showLevelAtGameStart() const;

    void save(SavedActionGame& saved) const;
    /// The board as a resumed change is to blow it.
    std::vector<JewelsSaveString> savedJewels() const;
    /// A game saved during the change starts it again from the top row.
    void load(const SavedActionGame& saved);

private:
    void showLevelCompelete(float dt);
    void allJewelsRowBomb(float dt);
    void blow(Cell cell);
    /// Waits a moment on the empty board, and then deals the new one.
    void handleJewelsAndPosition(float dt);
    void levelUpJewelsFall(float dt);
    void dropNewJewel(Cell cell);
    void enterNextLevel();
    static int nextBackgroundIndex();
    void changeLevelUpBackgroundAndSound() const;

    /// What comes back in a cell of the new board.
    struct Carried {
        jewels_type type = jewels_empty;
        bool fire = false;
    };

    /// A jewel that has gone off, or is going, is used up.
    bool isUsedUp(Cell cell) const;
    /// What the row bomb takes from the cell to the new board, if anything.
    Carried carriedFrom(Cell cell, bool isUsedUp) const;

    /// Starts afresh for every change. Time left over from the last one would cut the text short,
    /// on some levels before it can be seen.
    struct Progress {
        int rowBombRow = BOARD_VISIBLE_ROWS - 1;
        bool isLevelUpFallStarted = false;
        int levelUpRow = 0;
        std::array<Carried, BOARD_CELLS> carried{};
        TimeContrl completeTextTimer{1.5f};
        TimeContrl rowBombTimer{0.3f};
        TimeContrl levelUpRowTimer{0.1f};
    };

    KLVPlayActionScene& game;
    Progress progress;
    bool isLevelCompleteStarted = false;
    bool isLevelCompleteNoted = false;
    bool isCompleteTextPending = false;
    bool isRowBombStarted = false;
    bool isRowBombRunning = false;
    Sprite* levelCompleteSprite = nullptr;
};

} // namespace kelvora
