#pragma once

// A game in progress as a text: "#" jewels "#" scene "#" game state "#", with "," between the items
// of a section. Reading checks the whole text first, so a value that comes out can be played.

#include "Classes/pieces/JewelsSaveString.h"
#include "engine/base/Geometry.h"

#include <vector>

namespace kelvora {

inline constexpr int LAST_LEVEL = 99;
inline constexpr int HIGHEST_SCORE = 500'000'000;
inline constexpr int BACKGROUND_INDEXES = 16;
inline constexpr int TIME_RUSH_SECONDS = 60;

/// What the saved games of both modes hold.
struct SavedGame {
    /// Every cell of the board once, the hidden row included.
    std::vector<JewelsSaveString> jewels;

    int gameState = 0;
    bool isPlayerRun = false;
    bool isColourWalk = false;
    bool spareSavedFlag = false;
    bool isFeverTime = false;
    bool isBoardReady = false;
    bool isContinueFrozen = false;
    int comboCount = 0;
    int continueCount = 0;
    Point tipPointA;
    Point tipPointB;

    int lastScore = 0;
    bool isPlayNoMoreMoves = false;
    bool isShowNewRecord = false;
    bool isGameOver = false;
    bool jewelsHasChanged = false;
    bool isPLayMainFirst = false;
    int score = 0;
    float scoreBeforeWalk = 0;
    float minerBonusPending = 0;
    bool isMinerSpendPending = false;

    bool operator==(const SavedGame&) const = default;
};

struct SavedActionGame : SavedGame {
    /// Nothing when the text is damaged.
    static std::optional<SavedActionGame> parse(std::string_view text);
    std::string toString() const;

    bool isReshufflePending = false;
    bool isLevelCompleteStarted = false;
    bool isCompleteTextPending = false;
    bool isRowBombStarted = false;
    bool isLevelCompleteNoted = false;
    bool isRowBombRunning = false;

    int backGroundIndex = 0;
    bool levelChange = false;
    bool levelUp = false;
    int currentLevelScore = 0;
    int reduseScore = 0;
    int level = 1;
    float barValue = 0;
    float minerBonusAdded = 0;

    bool operator==(const SavedActionGame&) const = default;
};

struct SavedTimeRushGame : SavedGame {
    /// Nothing when the text is damaged.
    static std::optional<SavedTimeRushGame> parse(std::string_view text);
    std::string toString() const;

    float froze_time = 0;
    float total_time = 0;
    int remain_time = TIME_RUSH_SECONDS;
    int fireElimateCount = 0;
    int specialElimateCount = 0;

    bool operator==(const SavedTimeRushGame&) const = default;
};

} // namespace kelvora
