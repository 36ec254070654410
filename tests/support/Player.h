#pragma once

#include "Classes/play/PlayScene.h"
#include "tests/support/DrawnBoard.h"
#include "tests/support/GameDriver.h"

#include <optional>

namespace kelvora {

/// A swap; or, from a cell to itself, a tap on a rearrangement jewel.
struct Move {
    Cell from;
    Cell to;
};

/// Saved games that stand ready on a drawn board. Action's level takes 1800 points or 22 seconds.
SavedActionGame actionGameOn(const Drawing& drawing, Cell origin = {});
SavedTimeRushGame timeRushGameOn(const Drawing& drawing, Cell origin = {});

/// Every move that makes a line or uses a special or rearrangement jewel, found without the
/// game's own search.
std::vector<Move> legalMoves(const JewelsBoard& board);
/// What is wrong with the board, in words; nothing for a sound one, at rest or not.
std::vector<std::string> boardFaults(const PlayScene& game);
/// Nothing is going on, and a touch would be taken.
bool isWaitingForMove(const PlayScene& scene);

/// Plays a launched game through real touches and ticks.
class Player {
public:
    explicit Player(GameDriver& driver) : driver(driver) {}

    /// Shows the mode's play scene, which resumes the saved game if there is one.
    PlayScene& start(GAME_MODE mode);
    /// Saves the text and starts on it; the jewels have appeared when it returns.
    PlayScene& resume(GAME_MODE mode, const std::string& savedGame);
    PlayScene& resume(const SavedActionGame& saved);
    PlayScene& resume(const SavedTimeRushGame& saved);
    /// The play scene on stage; there must be one.
    PlayScene& game() const { return *findOnStage<PlayScene>(); }

    // None of these advances time.
    void tap(Cell cell);
    void swapByTaps(Move move);
    void swapByDrag(Move move);
    /// Makes one of the legal moves, counted round, if the game is waiting for one.
    bool tryMove(std::size_t choice = 0);

    bool isWaitingForMove() const;
    /// Answers whether that came about in time.
    bool waitForRest(double withinSeconds = 30);

    // These tick until the dialog has taken the answer.
    void closePauseDialog();
    void answerAskForHelp(bool yes);

private:
    Point placeOf(Cell cell) const;

    GameDriver& driver;
};

} // namespace kelvora
