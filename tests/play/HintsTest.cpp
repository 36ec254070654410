/*
 * Checks what the game does for a player who is stuck or waits: hints, the notice that no move is
 * left, the reshuffle after it and the shine over a still board. The tests run in both modes and
 * use isAction() where the modes differ. They load a drawn board, let time pass or press the hint
 * button, then look at arrows, score and jewels. An empty drawing gives a board without a move, on
 * which the reshuffle tests build.
 */
#include "tests/support/PlayTest.h"

#include <cstdio>
#include <random>

namespace kelvora {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

class HintsTest : public BothModesTest {
protected:
    void pressHint() { tap(game().screen.hintButton); }

    bool arrowsAreOn(Cell cell) const {
        // There are no arrows before the first hint, so a null result is an ordinary no.
        const HintSprite* arrows = findOnStage<HintSprite>();
        return arrows && arrows->isShowing() &&
               arrows->getPosition() == cellCentre(cell.row, cell.col);
    }

    std::vector<JewelsSprite*> jewelsOfRow(int row) const {
        // Jewels are told apart by their addresses, which shows where each one went even if
        // colours repeat.
        std::vector<JewelsSprite*> jewels;
        for (int col = 0; col < BOARD_COLUMNS; ++col)
            jewels.push_back(&jewelAt({row, col}));
        return jewels;
    }
};

KELVORA_FOR_BOTH_MODES(HintsTest);

TEST_P(HintsTest, AHintMarksTheJewelToMoveAndCostsOnce) {
    // A hint costs 30 points, and a score below that drops to 0 and not under it.
    for (const auto& [before, after] : {std::pair{100, 70}, {20, 0}}) {
        playOn({"RR.", "..R"}, {3, 3}, [before = before](SavedGame& saved) {
            saved.score = saved.lastScore = before;
            saved.continueCount = 5;
        });
        pressHint();
        pressHint();
        // The drawing's lower line lies on row 3, so its R is at {3, 5}.
        EXPECT_TRUE(arrowsAreOn({3, 5}));
        EXPECT_EQ(score(), after);
        EXPECT_EQ(game().scoring.continueCount, 0);

        player.tap({0, 0});
        EXPECT_FALSE(arrowsAreOn({3, 5}));
    }
}

TEST_P(HintsTest, AMovingBoardRefusesAHint) {
    playOn({"RR.", "..R"}, {}, [](SavedGame& saved) { saved.score = 100; });
    player.swapByTaps({{5, 5}, {5, 6}});
    pressHint();
    EXPECT_EQ(findOnStage<HintSprite>(), nullptr);
    EXPECT_EQ(score(), 100);
}

TEST_P(HintsTest, OnlyActionHintsDuringAWalk) {
    playOn({"*R.....R"});
    player.swapByTaps({{0, 0}, {0, 1}});
    pressHint();
    EXPECT_EQ(arrowsAreOn({0, 0}), isAction());
}

TEST_P(HintsTest, OnlyTimeRushHintsByItselfAndForFree) {
    playOn({"RR.", "..R"}, {}, [](SavedGame& saved) { saved.score = 100; });
    tickSeconds(4.8);
    EXPECT_FALSE(arrowsAreOn({0, 2}));
    // Makes 5 seconds without a move, when the arrows come up in Time Rush.
    tickSeconds(0.2);
    EXPECT_EQ(arrowsAreOn({0, 2}), !isAction());
    EXPECT_EQ(score(), 100);
}

TEST_P(HintsTest, ASpecialJewelCountsAsAMove) {
    // The rest of the board offers no move, so the special jewel alone keeps the notice away.
    playOn({"*"}, {6, 2});
    tickSeconds(1);
    EXPECT_FALSE(game().rules.isNoMoveNoticeShown.get());
    pressHint();
    EXPECT_TRUE(arrowsAreOn({6, 2}));
}

TEST_P(HintsTest, TheMoveTestAgreesWithTryingEverySwap) {
    // Starts from its default seed, so each run tries the same boards.
    std::minstd_rand random;
    for (int round = 0; round < 40; ++round) {
        // Red jewels stand on no third diagonal, so they make no line as they lie.
        playOn({}, {}, [&random, round](SavedGame& saved) {
            for (JewelsSaveString& jewel : saved.jewels) {
                // Three neighbours in a line have three different remainders, so one of them is
                // left as it was. In round 0, row 0 keeps columns 0, 3 and 6.
                if ((jewel.row + jewel.col + round) % 3 != 0 && random() % 2 == 0)
                    jewel.type = jewels_red;
            }
        });
        std::vector<std::pair<Cell, Cell>> accepted, legal;
        for (const Move move : legalMoves(game().board))
            legal.emplace_back(move.from, move.to);
        for (Cell cell : VISIBLE_CELLS) {
            for (const auto& [out, back] : {std::pair{MOVE_DIRECTION_RIGHT, MOVE_DIRECTION_LEFT},
                                            {MOVE_DIRECTION_UP, MOVE_DIRECTION_DOWN}}) {
                const Cell other = cell + stepOf(out);
                // A swap counts if either jewel gains a line, so the partner is asked about the
                // opposite step. The cell must be visible before its jewel is looked up.
                if (other.isVisible() && (game().matches.checkMoveCanBeDis(jewelAt(cell), out) ||
                                          game().matches.checkMoveCanBeDis(jewelAt(other), back)))
                    accepted.emplace_back(cell, other);
            }
        }
        // The order counts too: cell by cell, the swap to the right before the one upwards.
        ASSERT_EQ(accepted, legal) << pictureOf(game().board);
    }
}

TEST_P(HintsTest, ABoardWithoutAMoveIsAnnouncedAndReshuffledWithinItsRows) {
    playOn({});
    std::vector<std::vector<JewelsSprite*>> rows;
    for (int row = 0; row < BOARD_ROWS; ++row)
        rows.push_back(jewelsOfRow(row));
    const double slideSeconds = isAction() ? 2 : 1;

    // The two waits end 0.1 seconds before and after the moment when the notice gives way to the
    // reshuffle.
    tickSeconds(slideSeconds - 0.1);
    EXPECT_TRUE(game().rules.isNoMoveNoticeShown.get());
    EXPECT_TRUE(game().board.isAtRest());
    tickSeconds(0.2);
    EXPECT_FALSE(game().rules.isNoMoveNoticeShown.get());
    for (Cell cell : VISIBLE_CELLS) {
        EXPECT_THAT(rows[cell.row], Contains(&jewelAt(cell)));
        EXPECT_NE(rows[cell.row][cell.col], &jewelAt(cell));
    }
    // The hidden row above the board takes no part.
    EXPECT_EQ(jewelsOfRow(BOARD_VISIBLE_ROWS), rows.back());
    EXPECT_TRUE(tickUntil([this] { return player.tryMove(); }, 20));
}

TEST_P(HintsTest, OnlyTimeRushLogsEachPairThatItsReshuffleSwaps) {
    playOn({});
    std::vector<std::vector<JewelsSprite*>> rows;
    for (int row = 0; row < BOARD_VISIBLE_ROWS; ++row)
        rows.push_back(jewelsOfRow(row));
    // The board holds its new order as soon as the shift begins, so the log can be compared with
    // it at once.
    ASSERT_TRUE(tickUntil([this] { return jewelAt({0, 0}).getState() == JewelsStateShift; }, 3));

    std::vector<Cell> logged;
    const std::vector<std::string> log = getLog();
    for (auto line = log.begin(); line != log.end(); ++line) {
        Cell left;
        Cell right;
        if (std::sscanf(line->c_str(), "left:%d, %d", &left.row, &left.col) != 2)
            continue;
        // A pair takes two lines of the log. The check keeps the step to the second line inside
        // the list, and the loop then goes on behind the pair. The odd spelling below has to match
        // the log.
        ASSERT_NE(line + 1, log.end());
        ASSERT_EQ(std::sscanf((++line)->c_str(), "righte:%d, %d", &right.row, &right.col), 2);
        ASSERT_EQ(left.row, right.row);
        EXPECT_EQ(&jewelAt(left), rows[right.row][right.col]);
        EXPECT_EQ(&jewelAt(right), rows[left.row][left.col]);
        logged.insert(logged.end(), {left, right});
    }
    // A row of eight makes four pairs, so each visible cell is logged exactly once.
    if (isAction())
        EXPECT_THAT(logged, IsEmpty());
    else
        EXPECT_THAT(logged, UnorderedElementsAreArray(VISIBLE_CELLS));
}

TEST_P(HintsTest, AGameSavedDuringTheNoticeIsStillReshuffled) {
    playOn({});
    tickSeconds(0.5);
    ASSERT_TRUE(game().rules.isNoMoveNoticeShown.get());
    // The notice is still up, so the reshuffle has yet to come and must survive saving and
    // loading.
    pauseAndReload();
    EXPECT_TRUE(tickUntil([this] { return jewelAt({0, 0}).getState() == JewelsStateShift; }, 3));
}

TEST_P(HintsTest, ANewGameForgetsTheReshuffleThatTheLastOneWasDue) {
    (isAction() ? ACTION_RULES : TIME_RUSH_RULES).isReshuffleDue.set(true);
    // The flag is kept with the mode and not with one game. This board has a move, so a reshuffle
    // now could come from the old flag alone.
    playOn({"RR.", "..R"});
    tickSeconds(0.5);
    EXPECT_TRUE(game().board.isAtRest());
}

TEST_P(HintsTest, AStillBoardShinesOnceAcrossFromTheTopLeft) {
    playOn({"RR.", "..R"});
    tickSeconds(4.9);
    std::vector<Cell> lit;
    for (int frame = 0; frame < 120; ++frame) {
        tick();
        // Takes in the hidden row, so that a shine up there would show as an extra cell.
        for (Cell cell : ALL_CELLS) {
            if (jewelAt(cell).getState() == JewelsStateMask && std::ranges::count(lit, cell) == 0)
                lit.push_back(cell);
        }
    }
    ASSERT_THAT(lit, UnorderedElementsAreArray(VISIBLE_CELLS));
    // The key runs from -7 in the top left corner to 7 in the bottom right one. Cells on one
    // diagonal may light up in any order.
    EXPECT_TRUE(std::ranges::is_sorted(lit, {}, [](Cell cell) { return cell.col - cell.row; }));
    EXPECT_TRUE(game().board.isCalm());
}

} // namespace
} // namespace kelvora
