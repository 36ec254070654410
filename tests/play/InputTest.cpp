/*
 * Sends taps and drags to a board with a single move and checks which jewel is selected, which
 * swap follows and when touches are refused. The selection is read from the jewels' states and
 * compared with the cursor on the screen. Tests that end with THE_MOVE show that the board still
 * takes a swap after what came before.
 */
#include "tests/support/PlayTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Drawing ONE_MOVE{"RR.", "..R"};
// Lifts the lower R into the gap, which makes three in row 1 and 30 points.
constexpr Move THE_MOVE{{0, 2}, {1, 2}};

class InputTest : public BothModesTest {
protected:
    std::vector<Cell> selected() const {
        std::vector<Cell> cells;
        std::ranges::copy_if(ALL_CELLS, std::back_inserter(cells), [this](Cell cell) {
            return jewelAt(cell).getState() == JewelsStateSelected;
        });
        return cells;
    }
};

KELVORA_FOR_BOTH_MODES(InputTest);

TEST_P(InputTest, ATapThatIsNotOnANeighbourMovesTheSelection) {
    playOn(ONE_MOVE);
    // In turn: a first cell, the same again, a diagonal one, one two columns away and a distant
    // one.
    for (const Cell cell : {Cell{4, 4}, Cell{4, 4}, Cell{5, 5}, Cell{5, 7}, Cell{7, 0}}) {
        player.tap(cell);
        tick();
        EXPECT_THAT(selected(), ElementsAre(cell));
        EXPECT_TRUE(game().screen.selectCursor->isShowing());
        EXPECT_EQ(game().screen.selectCursor->getPosition(), cellCentre(cell.row, cell.col));
    }
}

TEST_P(InputTest, TheBoardsTopAndRightEdgesAreOutside) {
    playOn(ONE_MOVE);
    const Rect ground = config().getGroundRect();
    // The ground includes its left and bottom edges but not its right and top ones, so a point
    // exactly on maxX or maxY hits no cell.
    for (const Point point : {Point{200, ground.maxY()}, Point{ground.maxX(), 400}})
        tap(point);
    EXPECT_THAT(selected(), IsEmpty());
    tap(Point{0, ground.y});
    EXPECT_THAT(selected(), ElementsAre(Cell{0, 0}));
}

TEST_P(InputTest, ADragSwapsOnEnteringANeighbourAndOnlyOnce) {
    playOn(ONE_MOVE);
    touchDown(cellCentre(0, 2));
    touchMove(cellCentre(1, 3));
    EXPECT_THAT(selected(), ElementsAre(Cell{0, 2})) << "a diagonal cell is no neighbour";
    touchMove(cellCentre(1, 2));
    // The finger is still down. A second swap would set the jewel at {0, 3} moving, which the
    // check below rules out.
    touchMove(cellCentre(0, 3));
    touchUp(cellCentre(0, 3));
    EXPECT_EQ(jewelAt({0, 3}).getState(), JewelsStateIdle);
    EXPECT_FALSE(game().screen.selectCursor->isVisible());
    EXPECT_TRUE(tickUntil([this] { return score() == 30; }, 0.25));
}

TEST_P(InputTest, ASwapWithoutALineGoesThereAndBack) {
    playOn(ONE_MOVE);
    const std::string before = pictureOf(game().board);
    player.swapByTaps({{5, 5}, {5, 6}});
    tickSeconds(0.2);
    // At the turning point the jewel lies over its partner's cell, while the board lists it under
    // its own.
    EXPECT_EQ(jewelAt({5, 5}).getPosition(), cellCentre(5, 6));
    EXPECT_EQ(jewelAt({5, 5}).getZOrder() > jewelAt({5, 6}).getZOrder(), !isAction());
    player.tap({2, 2});
    EXPECT_THAT(selected(), IsEmpty()) << "no touch is taken while jewels move";

    ASSERT_TRUE(player.waitForRest(0.4));
    EXPECT_EQ(pictureOf(game().board), before);
    EXPECT_EQ(jewelAt({5, 5}).getPosition(), cellCentre(5, 5));
    swapAndScore(THE_MOVE);
}

TEST_P(InputTest, OnlyTimeRushStopsADragThatAPauseHasOvertaken) {
    playOn(ONE_MOVE);
    touchDown(cellCentre(0, 2));
    pressBack();
    touchMove(cellCentre(1, 2));
    // An R in {1, 2} means that the swap was made in spite of the pause.
    EXPECT_EQ(letterOf(jewelAt({1, 2})) == 'R', isAction());
}

TEST_P(InputTest, AReshuffleEndsTheSelection) {
    playOn({});
    ASSERT_TRUE(tickUntil([this] { return game().rules.isNoMoveNoticeShown.get(); }, 1));
    player.tap({3, 3});
    ASSERT_TRUE(tickUntil([this] { return !game().board.isAtRest(); }, 3));
    EXPECT_FALSE(game().screen.selectCursor->isVisible());

    ASSERT_TRUE(player.waitForRest());
    // A neighbour of the cell tapped before the reshuffle. Were that one still selected, this tap
    // would swap the two and not select.
    player.tap({3, 4});
    EXPECT_THAT(selected(), ElementsAre(Cell{3, 4}));
    EXPECT_THAT(boardFaults(game()), IsEmpty());
}

TEST_P(InputTest, ATallScreenRaisesTheBoardAndKeepsTheDeskAtTheTop) {
    quit();
    // At a width of 640 this screen is 800 * 640 / 480 = 1066 points high, the fraction dropped.
    launch({480, 800});
    playOn(ONE_MOVE);
    const PlayScreen& screen = game().screen;
    const auto topOf = [](Node* node) {
        return node->toWorld({0, node->getContentSize().height}).y;
    };
    EXPECT_EQ(topOf(screen.deskSprite), 1066);
    EXPECT_EQ(topOf(screen.deskCoverSprite), 1066);
    EXPECT_EQ(screen.deskCoverSprite->toWorld({}).y, config().getGroundRect().maxY());
    EXPECT_EQ(game().toWorld(screen.pauseButton->getPosition()),
              (itemPosition("pos_play_btn_pause") + Point{0, 79}));

    // The touch areas must have moved with the pictures, so a swap and a tap on the miner are
    // tried as well.
    swapAndScore(THE_MOVE);
    ASSERT_TRUE(player.waitForRest());
    tap(game().miners.minerSprite);
    EXPECT_EQ(game().miners.minerSprite->getState(), MINER_DRAG);
}

} // namespace
} // namespace kelvora
