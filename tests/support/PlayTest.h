#pragma once

#include "tests/support/GameTest.h"
#include "tests/support/Player.h"

#include <algorithm>

namespace kelvora {

inline void PrintTo(Cell cell, std::ostream* out) {
    *out << '{' << cell.row << ", " << cell.col << '}';
}

/// A launched game and a player for it.
class PlayTest : public GameTest {
protected:
    void SetUp() override { launch(); }

    PlayScene& game() const { return player.game(); }
    JewelsSprite& jewelAt(Cell cell) const { return game().board.at(cell); }
    int score() const { return game().rules.score.get(); }

    /// The visible cells whose jewel has one of these letters; a blank finds those that are going.
    std::vector<Cell> cellsOf(std::string_view letters) const {
        std::vector<Cell> cells;
        std::ranges::copy_if(VISIBLE_CELLS, std::back_inserter(cells), [&](Cell cell) {
            return letters.find(letterOf(jewelAt(cell))) != std::string_view::npos;
        });
        return cells;
    }

    int timesPlayed(std::string_view soundKey) const {
        return static_cast<int>(std::ranges::count(audio.effects, resourceName(soundKey)));
    }

    /// Makes the move and ticks to the end of the frame in which it first scores.
    void swapAndScore(Move move) {
        const int before = score();
        player.swapByTaps(move);
        ASSERT_TRUE(tickUntil([&] { return score() != before; }, 1)) << pictureOf(game().board);
    }

    bool waitForState(GAME_STATE state, double withinSeconds) {
        return tickUntil([&] { return game().getGameState() == state; }, withinSeconds);
    }

    /// Pauses, and plays the game that was saved in a new scene.
    void pauseAndReload() {
        const GAME_MODE mode = game().rules.mode;
        pressBack();
        player.start(mode);
    }

    /// Plays a stretch of a game, and answers the text that a pause at each of its ticks saves.
    std::vector<std::string> saveAtEveryTick(const std::function<bool()>& isOver) {
        std::vector<std::string> texts;
        while (!isOver() && texts.size() < 2000) {
            game().restoreGameData();
            texts.push_back(game().rules.savedGame.get());
            tick();
        }
        EXPECT_TRUE(isOver());
        return texts;
    }

    void expectPlaysOn(GAME_MODE mode, const std::string& text) {
        SCOPED_TRACE(text);
        player.resume(mode, text);
        ASSERT_EQ(game().rules.savedGame.get(), text) << "dropped as damaged";
        ASSERT_THAT(boardFaults(game()), testing::IsEmpty());
        ASSERT_TRUE(tickUntil([this] { return player.tryMove(); }, 30)) << pictureOf(game().board);
        const std::string before = pictureOf(game().board);
        ASSERT_TRUE(tickUntil([&] { return pictureOf(game().board) != before; }, 2));
        ASSERT_THAT(boardFaults(game()), testing::IsEmpty());
    }

    Player player{*this};
};

/// A test that runs for each mode.
class BothModesTest : public PlayTest, public testing::WithParamInterface<GAME_MODE> {
public:
    static std::string nameOf(const testing::TestParamInfo<GAME_MODE>& info) {
        return info.param == GAME_MODE_ACTION ? "Action" : "TimeRush";
    }

protected:
    bool isAction() const { return GetParam() == GAME_MODE_ACTION; }

    /// `prepare` may change the saved game before it is resumed.
    void playOn(
        const Drawing& drawing, Cell origin = {},
        const std::function<void(SavedGame&)>& prepare = [](SavedGame&) {}) {
        const auto resume = [&](auto saved) {
            prepare(saved);
            player.resume(saved);
        };
        if (isAction())
            resume(actionGameOn(drawing, origin));
        else
            resume(timeRushGameOn(drawing, origin));
    }
};

#define KELVORA_FOR_BOTH_MODES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(GAME_MODE_ACTION, GAME_MODE_TIME_RUSH),      \
                             BothModesTest::nameOf)

} // namespace kelvora
