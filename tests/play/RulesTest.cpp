/*
 * Plays drawn boards in both modes and compares the first detection pass with the expected points,
 * gaps, fire jewels and special jewels. A board is loaded through a saved game, which can also set
 * the streak or the count of cascades. Then either one swap is made or lines that already stand
 * are found. Outcomes are read before falling jewels fill the gaps. The later tests follow what
 * comes next: falls, cascades, streaks and their fever time, items, the rolling score digits and
 * the walk of a special jewel.
 */
#include "Classes/pieces/ScoreSprite.h"
#include "tests/support/PlayTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Rows count upwards, so this trades a jewel with the one above it.
constexpr Move swapUp(int row, int col) {
    return {{row, col}, {row + 1, col}};
}

constexpr Move swapRight(int row, int col) {
    return {{row, col}, {row, col + 1}};
}

/// The outcome of the first detection pass. Cells are those of the drawing.
struct Expect {
    int points = 0;
    // Cells left empty. A jewel that turns into a fire or special one does not count, so four in a
    // row give 3.
    std::size_t gone = 0;
    std::vector<Cell> fire{};
    std::vector<Cell> special{};
};

struct Case {
    const char* name;
    Drawing drawing;
    Move move;
    // Holds for both modes unless timeRush is given.
    Expect action;
    /// Where it differs.
    std::optional<Expect> timeRush{};
    // The board cell under the drawing's lower left corner. The cells of the move and of the
    // outcome are counted from it.
    Cell origin{2, 1};
    // The streak with which the game resumes. A streak of 25 means fever time.
    int continueCount = 0;
};

// clang-format off
const Case CASES[]{
    {"three in a row",
     {"RR.",
      "..R"}, swapUp(0, 2), {.points = 30, .gone = 3}},
    {"a line that only the partner makes",
     {"..R",
      "RR."}, swapUp(0, 2), {.points = 30, .gone = 3}},
    {"both jewels make a line",
     {"RRW",
      "WWR"}, swapUp(0, 2), {.points = 60, .gone = 6}},
    {"a streak of four adds three tenths",
     {"RRW",
      "WWR"}, swapUp(0, 2), {.points = 78, .gone = 6}, {}, {2, 1}, 3},
    {"four in a row leave a fire jewel",
     {"RR.R",
      "..R."}, swapUp(0, 2), {.points = 40, .gone = 3, .fire = {{1, 1}}},
                       Expect{.points = 40, .gone = 3, .fire = {{1, 2}}}},
    {"a column of four scores its lower three as well",
     {".R",
      ".R",
      "R.",
      ".R"}, swapRight(1, 0), {.points = 70, .gone = 3, .fire = {{2, 1}}},
                        Expect{.points = 70, .gone = 3, .fire = {{1, 1}}}},
    {"five leave a special jewel in their middle",
     {"RR.RR",
      "..R.."}, swapUp(0, 2), {.points = 160, .gone = 4, .special = {{1, 2}}}},
    {"a five with a line across it leaves no fire jewel as well",
     {"..R..",
      "..R..",
      "RR.RR",
      "..R.."}, swapUp(0, 2), {.points = 190, .gone = 6, .special = {{1, 2}}}},
    {"an L",
     {".R..",
      ".R..",
      "R.RR"}, swapRight(0, 0), {.points = 60, .gone = 4, .fire = {{0, 1}}}},
    {"a T",
     {".R.",
      "R.R",
      ".R.",
      ".R."}, swapUp(2, 1), {.points = 60, .gone = 4, .fire = {{2, 1}}}},
    {"a T beside the right edge is a shape only in Time Rush",
     {".R.",
      "R.R",
      ".R.",
      ".R."}, swapUp(2, 1), {.points = 60, .gone = 5},
                      Expect{.points = 60, .gone = 4, .fire = {{2, 1}}}, {2, 5}},
    {"so is a T that reaches the top row",
     {".R.",
      ".R.",
      "R.R",
      ".R."}, swapUp(0, 1), {.points = 60, .gone = 5},
                      Expect{.points = 60, .gone = 4, .fire = {{1, 1}}}, {4, 1}},
    {"a blast scores in place of its run",
     {"Rr.",
      "..R"}, swapUp(0, 2), {.points = 100, .gone = 9}},
    {"a blast at the edge",
     {"..R",
      "Rr."}, swapUp(0, 2), {.points = 100, .gone = 6}, {}, {0, 3}},
    {"a blast in the top corner spares the hidden row",
     {".Rr",
      "R.."}, swapUp(0, 0), {.points = 100, .gone = 5}, {}, {6, 5}},
    {"a blast sets off a fire jewel of another colour",
     {"w...",
      ".rR.",
      "...R"}, swapUp(0, 3), {.points = 200, .gone = 15}},
    {"two fire jewels in one run",
     {"rr.",
      "..R"}, swapUp(0, 2), {.points = 300, .gone = 12}, Expect{.points = 200, .gone = 12}},
    {"a blast sets off a special jewel",
     {"*...",
      ".rR.",
      "...R"}, swapUp(0, 3), {.points = 400, .gone = 20}},
    {"whose column reaches the fire jewel again",
     {"*..",
      "rR.",
      "..R"}, swapUp(0, 2), {.points = 500, .gone = 20}, Expect{.points = 400, .gone = 20}},
    {"a five that holds fire",
     {"rR.RR",
      "..R.."}, swapUp(0, 2), {.points = 260, .gone = 11, .special = {{1, 2}}}},
    {"in fever time the moved jewel blasts",
     {"RR.",
      "..R"}, swapUp(0, 2), {.points = 100 + 105, .gone = 10}, {}, {2, 1}, 25},
    {"a moved fire jewel blasts once in Time Rush, and goes",
     {"RR.",
      "..r"}, swapUp(0, 2), {.points = 200, .gone = 13}, Expect{.points = 100, .gone = 10}, {2, 1}, 25},
    {"or in Action its partner, if a fire jewel of the run has reached that first",
     {"Rr.",
      "..R"}, swapUp(0, 2), {.points = 200, .gone = 14},
                      Expect{.points = 200, .gone = 12}, {2, 1}, 25},
};
// clang-format on

class RulesTest : public BothModesTest {
protected:
    std::vector<Cell> cellsInDrawing(std::string_view letters, Cell origin) const {
        std::vector<Cell> cells = cellsOf(letters);
        // Turns board cells into cells of the drawing: with the origin {2, 1}, {3, 2} becomes {1,
        // 1}.
        for (Cell& cell : cells)
            cell = cell - origin;
        return cells;
    }

    void expectOutcome(const Expect& expected, Cell origin) const {
        SCOPED_TRACE(pictureOf(game().board));
        EXPECT_EQ(score(), expected.points);
        // Counts gaps over the whole board, so this has to run before jewels fall into them. The
        // searches below cover the whole board too, and a stray fire or special jewel fails the
        // test.
        EXPECT_EQ(cellsOf(" ").size(), expected.gone);
        EXPECT_EQ(cellsInDrawing("rw", origin), expected.fire);
        EXPECT_EQ(cellsInDrawing("*", origin), expected.special);
    }

    /// Resumes on a board whose lines stand already, up to the pass that finds them.
    void findLinesOn(const Drawing& drawing, Cell origin) {
        playOn(drawing, origin);
        // Stops in the first frame that scores, while the gaps are still open. This needs a game
        // that starts with no points.
        ASSERT_TRUE(tickUntil([this] { return score() > 0; }, 1));
    }
};

KELVORA_FOR_BOTH_MODES(RulesTest);

TEST_P(RulesTest, DrawnMoves) {
    for (const Case& one : CASES) {
        SCOPED_TRACE(one.name);
        playOn(one.drawing, one.origin,
               [&one](SavedGame& saved) { saved.continueCount = one.continueCount; });
        swapAndScore({one.move.from + one.origin, one.move.to + one.origin});
        expectOutcome(isAction() ? one.action : one.timeRush.value_or(one.action), one.origin);
        // The snapshot is taken. What falls and cascades afterwards is only required to leave a
        // board without faults.
        EXPECT_TRUE(player.waitForRest());
        EXPECT_THAT(boardFaults(game()), IsEmpty());
    }
}

// Listed twice, the moved jewel would start its explosion twice. The pass that the swap brings is
// run here as soon as the swap is made, for the next frame's pass would empty the list.
TEST_P(RulesTest, InFeverTimeTheMovedJewelIsListedOnceForItsBlast) {
    playOn({"RR.", "..R"}, {}, [](SavedGame& saved) { saved.continueCount = 25; });
    player.swapByTaps(swapUp(0, 2));
    Eliminations& pass = game().eliminations;
    // Runs the pass by hand on the three jewels that now stand in row 1. At a streak of 25 their
    // 30 points become 30 * 3.5 = 105, and the blast adds 100.
    pass.beginPass();
    JewelsSprite* const line[]{&jewelAt({1, 0}), &jewelAt({1, 1}), &jewelAt({1, 2})};
    pass.addMatched(line);
    pass.endPass(30);
    EXPECT_EQ(score(), 100 + 105) << "it has blasted";
    // The last of the three is the moved jewel. The list holds references, so they are compared by
    // the address inside.
    EXPECT_EQ(std::ranges::count(pass.getEliminateList(), line[2], &Ref<JewelsSprite>::get), 1);
}

TEST_P(RulesTest, LinesThatNoSingleSwapMakes) {
    // A long row is cut into pieces: of six, five make a special jewel and the sixth stays, and of
    // eight, the other three count as a line, 160 + 30 = 190. Three special jewels side by side
    // are cleared like a plain line for 30.
    const std::pair<Drawing, Expect> cases[]{
        {{"RRRRRR"}, {.points = 160, .gone = 4, .special = {{0, 2}}}},
        {{"RRRRRRRR"}, {.points = 190, .gone = 7, .special = {{0, 2}}}},
        {{"RRRR"}, {.points = 40, .gone = 3, .fire = {{0, 1}}}},
        {{".R.", "RRR", ".R."}, {.points = 60, .gone = 4, .fire = {{1, 1}}}},
        {{"..R..", "..R..", "RRRRR", "..R..", "..R.."},
         {.points = 320, .gone = 8, .special = {{2, 2}}}},
        {{"R....", "R....", "R....", "R....", "RRRRR"},
         {.points = 230, .gone = 5, .fire = {{0, 0}, {2, 0}}, .special = {{0, 2}}}},
        {{"***"}, {.points = 30, .gone = 3}},
    };
    for (const auto& [drawing, expected] : cases) {
        findLinesOn(drawing, {1, 0});
        expectOutcome(expected, {1, 0});
    }
}

TEST_P(RulesTest, EveryShapeLeavesFireOnItsJunction) {
    const std::pair<Drawing, Cell> shapes[]{
        {{"RRR", "R..", "R.."}, {2, 0}}, {{"R..", "R..", "RRR"}, {0, 0}},
        {{"RRR", "..R", "..R"}, {2, 2}}, {{"..R", "..R", "RRR"}, {0, 2}},
        {{"R..", "RRR", "R.."}, {1, 0}}, {{"..R", "RRR", "..R"}, {1, 2}},
        {{"RRR", ".R.", ".R."}, {2, 1}}, {{".R.", ".R.", "RRR"}, {0, 1}},
        {{".R.", "RRR", ".R."}, {1, 1}}};
    for (const auto& [drawing, junction] : shapes) {
        // True for the two Ts whose bar lies at the top or the bottom. The cross has its junction
        // in row 1 and is left out.
        const bool lyingT = junction.col == 1 && junction.row != 1;
        // The drawings are 3 by 3, so an origin of 5 reaches row or column 7, the last visible
        // one.
        for (const Cell origin : {Cell{0, 0}, Cell{4, 4}, Cell{5, 0}, Cell{0, 5}, Cell{5, 5}}) {
            findLinesOn(drawing, origin);
            // In Action these Ts leave no fire jewel when they touch the top row or the right
            // edge.
            const bool missed = isAction() && lyingT && (origin.row == 5 || origin.col == 5);
            EXPECT_EQ(cellsInDrawing("r", origin),
                      missed ? std::vector<Cell>{} : std::vector{junction})
                << pictureOf(game().board);
        }
    }
}

// Each blast leaves a note, so the notes tell the order in which the fire jewels went off.
TEST_P(RulesTest, ABlastInTheTopOrBottomRowHasAnOrderOfItsOwnInAction) {
    struct Chain {
        Drawing drawing;
        Cell origin;
        Cell secondInAction;
        Cell secondInTimeRush;
    };
    // In the first chain the red fire jewel at {0, 3} goes off first and reaches one at {0, 4} and
    // one at {1, 2}. On the bottom row Action takes {0, 4} next, and Time Rush takes {1, 2}. The
    // last chain lies away from the edges, and there both modes agree.
    const Chain chains[]{{{".R.", "wR.", ".rw"}, {0, 2}, {0, 4}, {1, 2}},
                         {{"wr.", ".Rw", ".R."}, {5, 2}, {7, 2}, {6, 4}},
                         {{".R", "wR", "wr"}, {0, 6}, {0, 6}, {1, 6}},
                         {{".R.", "wR.", ".rw"}, {2, 2}, {3, 2}, {3, 2}}};
    for (const Chain& chain : chains) {
        findLinesOn(chain.drawing, chain.origin);
        const std::vector notes = findAll<ScoreSprite>(&game());
        // Three fire jewels leave at least three notes. Stopping here also keeps notes[1] within
        // the list.
        ASSERT_GE(notes.size(), 3u);
        const Cell second = isAction() ? chain.secondInAction : chain.secondInTimeRush;
        EXPECT_EQ(notes[1]->getPosition(), jewelAt(second).getPosition())
            << pictureOf(game().board);
    }
}

TEST_P(RulesTest, JewelsFallIntoTheGapsInTheirOrder) {
    playOn({"R.", ".R", "R."}, {2, 4});
    // The swap will clear rows 2 to 4 of this column. The four jewels in rows 5 to 8 then have to
    // arrive in rows 2 to 5, in the same order.
    std::vector<JewelsSprite*> above;
    for (int row = 5; row < BOARD_ROWS; ++row)
        above.push_back(&jewelAt({row, 4}));
    JewelsSprite* lowest = &jewelAt({1, 4});

    swapAndScore(swapRight(3, 4));
    ASSERT_TRUE(tickUntil([this] { return jewelAt({2, 4}).getState() == JewelsStateFall; }, 1));
    EXPECT_EQ(&jewelAt({1, 4}), lowest);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(&jewelAt({2 + index, 4}), above[index]);
    // Three jewels are gone, so cells 6 to 8 are filled by new ones that start on rows 9 to 11.
    for (int row = 6; row < BOARD_ROWS; ++row)
        EXPECT_EQ(jewelAt({row, 4}).getRow(), row + 3) << "a new jewel starts above the board";
}

TEST_P(RulesTest, CascadesEarnABonusFromTheThirdOn) {
    // The streak's second pass scores 33.
    for (const auto& [combo, bonus, praised] :
         {std::tuple{0, 0, 0u}, {1, 0, 0u}, {2, 40, 1u}, {3, 60, 1u}, {9, 180, 1u}}) {
        // The swap completes three R in column 0, rows 2 to 4. When they go, the W from row 5
        // drops to row 2, on top of the other two, and makes the second pass.
        playOn({"W...", "R...", "R...", ".R..", "W...", "W..."}, {},
               [combo = combo](SavedGame& saved) { saved.comboCount = combo; });
        swapAndScore(swapRight(2, 0));
        // More than 30 means that the second pass has scored.
        ASSERT_TRUE(tickUntil([this] { return score() > 30; }, 1));
        // The bonus is 20 times the cascades counted before this one, starting at two: 9 * 20 =
        // 180.
        EXPECT_EQ(score(), 30 + 33 + bonus);
        EXPECT_EQ(game().scoring.comboCount, combo + 1);
        EXPECT_EQ(findAll<TipsSprite>(&game()).size(), praised);
    }
}

TEST_P(RulesTest, ANoteShowsThePointsRaisedByTheStreakBeforeIt) {
    // Each pass of the streak adds a tenth: at 7, 30 points show as 30 * 1.7 = 51. The shown
    // number is whole and can lie just under the exact product: at 11, 30 * 2.1 shows as 62.
    const std::tuple<Drawing, int, int> cases[]{{{"RRR"}, 7, 51},   {{"RRR"}, 3, 39},
                                                {{"RRR"}, 11, 62},  {{"RRRR"}, 1, 44},
                                                {{"RrR"}, 11, 209}, {{"RrR"}, 12, 220}};
    for (const auto& [drawing, streak, shown] : cases) {
        playOn(drawing, {}, [streak = streak](SavedGame& saved) { saved.continueCount = streak; });
        ASSERT_TRUE(tickUntil([this] { return score() > 0; }, 1));
        EXPECT_THAT(findAll<ScoreSprite>(&game()),
                    ElementsAre(testing::Property(&ScoreSprite::getScore, shown)));
        EXPECT_EQ(game().scoring.continueCount, streak + 1);
    }
}

TEST_P(RulesTest, AStreakEndsAfterThreeSecondsAndItsFeverWithIt) {
    playOn({"RR.", "..R"}, {}, [](SavedGame& saved) { saved.continueCount = 25; });
    EXPECT_TRUE(game().scoring.isFeverTime);
    EXPECT_EQ(timesPlayed("music_ferever_time"), 1);
    EXPECT_TRUE(game().screen.continueNumber->isVisible());
    // The number on the screen is one less than the streak.
    EXPECT_EQ(game().screen.continueNumber->getNumber(), 24);

    tickSeconds(2.8);
    EXPECT_TRUE(game().scoring.isFeverTime);
    tickSeconds(0.2);
    EXPECT_FALSE(game().scoring.isFeverTime);
    EXPECT_FALSE(game().screen.continueNumber->isVisible());
    // The streak is over, so the row earns its plain 30, with no factor and no blast.
    swapAndScore(swapUp(0, 2));
    EXPECT_EQ(score(), 30);
}

TEST_P(RulesTest, MilestonesOfAStreakBringItemsWhileThereIsRoom) {
    const PROPERTY_TYPE item = isAction() ? PROPERTY_SWITCH : PROPERTY_WATCH;
    const int most = isAction() ? 1 : 2;
    // Streaks of 7 and 11 bring an item if the board holds fewer than the mode's limit, and 8
    // brings none. At 14 the board is full already and must stay at the limit.
    for (const auto& [streak, before, after] :
         {std::tuple{7, 0, 1}, {11, most - 1, most}, {14, most, most}, {8, 0, 0}}) {
        playOn({"RR.", "..R"}, {}, [&, streak = streak, before = before](SavedGame& saved) {
            saved.continueCount = streak;
            for (int index = 0; index < before; ++index)
                saved.jewels[index].item = item;
        });
        // No move is made: resuming with the streak is enough to bring the item.
        tickSeconds(2);
        EXPECT_EQ(std::ranges::count(game().board.save(), item, &JewelsSaveString::item), after)
            << "at a streak of " << streak;
    }
}

TEST_P(RulesTest, TheScoreDigitsRollAFifthOfTheWay) {
    playOn({"RR.", "..R"});
    game().rules.score.set(100);
    std::vector<int> shown;
    for (int frame = 0; frame < 22;
         ++frame, shown.push_back(game().screen.scoreNumber->getNumber()))
        tick();
    // A frame covers a fifth of what is left, without the fraction but at least 1: 100 / 5 = 20,
    // then 20 + 80 / 5 = 36, then 36 + 64 / 5 = 48.
    EXPECT_THAT(shown, ElementsAre(20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92, 93, 94, 95,
                                   96, 97, 98, 99, 100, 100));
    game().rules.score.set(40);
    // It works downwards as well: 100 - 60 / 5 = 88, then 88 - 48 / 5 = 79.
    tick(2);
    EXPECT_EQ(game().screen.scoreNumber->getNumber(), 79);
}

TEST_P(RulesTest, AColourWalkStrikesTheFarSideFirst) {
    const std::pair<int, std::vector<Cell>> cases[]{
        {5, {{7, 1}, {5, 2}, {7, 6}, {2, 0}, {3, 5}, {0, 7}}},
        {2, {{7, 6}, {7, 1}, {5, 2}, {0, 7}, {3, 2}, {2, 0}}}};
    for (const auto& [col, order] : cases) {
        // The special jewel is swapped with the red one above it, which makes red the colour to
        // strike. Both are still listed under their old cells during the walk, so {3, col} is a
        // target like the others.
        playOn({}, {}, [&, col = col, &order = order](SavedGame& saved) {
            for (Cell cell : order)
                saved.jewels[cell.index()].type = jewels_red;
            saved.jewels[Cell{2, col}.index()].type = jewels_special;
        });
        player.swapByDrag(swapUp(2, col));
        for (Cell target : order) {
            const int before = score();
            // The next target stands untouched for 11 ticks and goes within 0.05 seconds after
            // that, which pins down both the order and the pace.
            tick(11);
            EXPECT_EQ(letterOf(jewelAt(target)), 'R');
            ASSERT_TRUE(tickUntil([&] { return score() > before; }, 0.05));
            EXPECT_EQ(letterOf(jewelAt(target)), ' ');
        }
        // The six bolts, one for each target, last until the walk ends and are gone a tick later.
        EXPECT_EQ(findAll<ElectricFlow>(&game()).size(), 6u);
        tick();
        EXPECT_EQ(score(), 6 * 20);
        EXPECT_EQ(letterOf(jewelAt({2, col})), ' ');
        EXPECT_THAT(findAll<ElectricFlow>(&game()), IsEmpty());
    }
}

TEST_P(RulesTest, WalksOverFireAndSpecialJewels) {
    // The numbers are the points, then the fire and special jewels used. A struck jewel earns 20
    // and a fire jewel's blast 100, so the first row gives 2 * 20 + 100 = 140.
    const std::tuple<Drawing, int, int, int> cases[]{{{"*R..r"}, 2 * 20 + 100, 1, 1},
                                                     {{"**...*"}, 3 * 20, 0, 1},
                                                     {{"R*...r*"}, 2 * 20 + 400, 1, 2}};
    for (const auto& [drawing, points, fireUsed, specialUsed] : cases) {
        playOn(drawing, {3, 0});
        player.swapByTaps(swapRight(3, 0));
        ASSERT_TRUE(tickUntil([this] { return !game().walk.isRunning(); }, 2));
        // In Action the special jewel's row sets the fire jewel off a second time.
        EXPECT_EQ(score(), points + (isAction() && specialUsed == 2 ? 100 : 0)) << drawing[0];
        EXPECT_THAT(cellsOf("*rR"), IsEmpty());
        // These two counts go up in Time Rush and stay at 0 in Action.
        EXPECT_EQ(states().getTrFireElimateCount(), isAction() ? 0 : fireUsed);
        EXPECT_EQ(states().getTrSpecialElimateCount(), isAction() ? 0 : specialUsed);
    }
}

} // namespace
} // namespace kelvora
