/*
 * Checks the text form in which Action and Time Rush games are saved. One reference text per mode
 * is read by parse and written again by toString, which pins each item to its place. Copies of
 * those texts, each with one part replaced, must then be refused, as must texts cut short. Boards
 * of special jewels go through the same round trip, and the two readers of cells are tried on
 * their own.
 */
#include "Classes/play/SavedGame.h"

#include "tests/support/DrawnBoard.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Puts the jewels in front of the given sections, so the sections bring their own leading '#'.
// Each jewel ends in a comma, the last one too.
std::string withJewels(const std::string& sections) {
    std::string text = "#";
    for (const JewelsSaveString& jewel : layOut({"r*"}))
        text += jewel.toString() + ',';
    return text + sections;
}

const std::string ACTION_TEXT =
    withJewels("#2,1,0,0,1,0,0,0,1,1,0,1,0,6,26,320.000000-480.500000,40.000000-175.000000"
               "#9100,1,3,0,0,0,0,1,0,410,55,4,9150,0.625000,9000.000000,0.125000,1,0.250000#");
const std::string TIME_RUSH_TEXT =
    withJewels("#2,1,0,0,0,1,1,6,12,320.000000-480.500000,40.000000-175.000000"
               "#0,1,0,0,1,0,2500,3.500000,41.250000,18,7,2,2400.000000,11.000000,1#");

// Changes the first occurrence only. If the part is not in the text, find gives npos and replace
// throws std::out_of_range, so a mistyped part fails loudly instead of leaving the text whole.
std::string replaced(std::string text, std::string_view part, std::string_view with) {
    return text.replace(text.find(part), part.size(), with);
}

// The fractions, such as 480.5 and 0.625, are exact in binary, so the parsed game can be compared
// with == after its trip through six decimals.
TEST(SavedGame, ActionsItemsHaveTheirPlaces) {
    SavedActionGame game;
    game.jewels = layOut({"r*"});
    game.gameState = 2;
    game.isPlayerRun = game.isReshufflePending = game.isFeverTime = game.isBoardReady = true;
    game.isLevelCompleteNoted = game.isPlayNoMoreMoves = game.jewelsHasChanged = true;
    game.comboCount = 6;
    game.continueCount = 26;
    game.tipPointA = {320, 480.5f};
    game.tipPointB = {40, 175};
    game.lastScore = 9100;
    game.backGroundIndex = 3;
    game.currentLevelScore = 410;
    game.reduseScore = 55;
    game.level = 4;
    game.score = 9150;
    game.barValue = 0.625f;
    game.scoreBeforeWalk = 9000;
    game.minerBonusPending = 0.125f;
    game.isMinerSpendPending = true;
    game.minerBonusAdded = 0.25f;

    EXPECT_EQ(game.toString(), ACTION_TEXT);
    EXPECT_EQ(SavedActionGame::parse(ACTION_TEXT), game);
    // ACTION_TEXT gets its jewels from the same toString that is under test, so their form is
    // pinned here by a literal.
    EXPECT_TRUE(ACTION_TEXT.starts_with("#0-0-3-1-0,0-1-8-0-0,"));
}

TEST(SavedGame, TimeRushsItemsHaveTheirPlaces) {
    const SavedTimeRushGame game = SavedTimeRushGame::parse(TIME_RUSH_TEXT).value();
    EXPECT_TRUE(game.isBoardReady && game.isContinueFrozen && game.isMinerSpendPending);
    EXPECT_FALSE(game.isFeverTime || game.isGameOver);
    EXPECT_EQ(std::tuple(game.comboCount, game.continueCount, game.score), std::tuple(6, 12, 2500));
    EXPECT_EQ(std::tuple(game.froze_time, game.total_time, game.remain_time),
              std::tuple(3.5f, 41.25f, 18));
    EXPECT_EQ(std::tuple(game.fireElimateCount, game.specialElimateCount), std::tuple(7, 2));
    EXPECT_EQ(std::tuple(game.scoreBeforeWalk, game.minerBonusPending), std::tuple(2400.f, 11.f));
    EXPECT_EQ(game.toString(), TIME_RUSH_TEXT);
}

TEST(SavedGame, OnlyAOneIsATrueFlag) {
    EXPECT_FALSE(SavedActionGame::parse(replaced(ACTION_TEXT, "#2,1,", "#2,2,"))->isPlayerRun);
}

TEST(SavedGame, DamagedTextsAreRefused) {
    using Damage = std::pair<const char*, const char*>;
    // The first pair leaves the board one jewel short, and the second puts two jewels in cell 0-1.
    // The combo count 2147483647 still fits a 32-bit int and is refused all the same, as are a
    // space or a plus sign inside a number.
    const Damage inBothModes[]{{"0-0-3-1-0,", ""},         {"0-0-3-1-0", "0-1-3-1-0"},
                               {"0-0-3-1-0", "9-0-3-1-0"}, {"0-0-3-1-0", "0-8-3-1-0"},
                               {"0-0-3-1-0", "0-0-0-1-0"}, {"0-0-3-1-0", "0-0-10-1-0"},
                               {"0-0-3-1-0", "0-0-3-1-3"}, {"0-0-3-1-0", "0-0-3"},
                               {"#2,1,", "#2,"},           {"#2,1,", "#2,,"},
                               {"#2,1,", ",2,1,"},         {"320.000000", "nan"},
                               {"320.000000", "1e99"},     {"320.000000-480.500000", "320"},
                               {",6,", ",2147483647,"},    {"0-1-8", "0- 1-8"},
                               {"0-1-8", "0-+1-8"}};
    for (const auto& [part, with] : inBothModes) {
        EXPECT_FALSE(SavedActionGame::parse(replaced(ACTION_TEXT, part, with))) << with;
        EXPECT_FALSE(SavedTimeRushGame::parse(replaced(TIME_RUSH_TEXT, part, with))) << with;
    }

    // Level 4 becomes 0 or 100, and background 3 becomes 16 or -1. Replacing ",0.250000#" drops
    // the last item together with its comma.
    const Damage inAction[]{{",55,4,", ",55,0,"},         {",55,4,", ",55,100,"},
                            {"9100,1,3,", "0,1,16,"},     {"9100,1,3,", "0,1,-1,"},
                            {"0.625000", "inf"},          {"9150", "-1"},
                            {",0.250000#", "#"},          {"0-0-3-1-0", "0-0-3-1-1"},
                            {"3,0,0,0,0,", "3,0,1,0,0,"}, {"3,0,0,0,0,", "3,0,1,0,1,"}};
    for (const auto& [part, with] : inAction)
        EXPECT_FALSE(SavedActionGame::parse(replaced(ACTION_TEXT, part, with))) << with;

    // Here ",18," is the remaining time, so 61 is one that must be refused.
    const Damage inTimeRush[]{
        {"0-1-8", "0-1-9"}, {"0-0-3-1-0", "0-0-3-1-2"}, {",18,", ",61,"}, {"41.250000", "-inf"}};
    for (const auto& [part, with] : inTimeRush)
        EXPECT_FALSE(SavedTimeRushGame::parse(replaced(TIME_RUSH_TEXT, part, with))) << with;
}

// Falls bring special jewels together in any pattern, lines that cross included, and a game can be
// saved at any moment; a board of more rearrangement jewels than play ever leaves is refused.
TEST(SavedGame, ABoardOfSpecialJewelsIsAcceptedAndOneOfManyRearrangementsIsRefused) {
    // Apart from its jewels the game keeps its default values, so the accepted drawings show that
    // a refusal comes from the board.
    const auto isAccepted = [](const Drawing& drawing) {
        SavedActionGame game;
        game.jewels = layOut(drawing);
        return SavedActionGame::parse(game.toString()).has_value();
    };
    for (const Drawing& specials :
         {Drawing{"*.*.*.*.", ".*.*.*.*", "*.*.*.*@"}, Drawing{"*", "*", "*", "*"},
          Drawing{"********", "********", "........", "********"}, Drawing{"***", "*..", "*.."},
          Drawing{".*.", "***", ".*."}, Drawing{"..*..", "..*..", "*****"}, Drawing(3, "...***"),
          Drawing(BOARD_VISIBLE_ROWS, "********")})
        EXPECT_TRUE(isAccepted(specials)) << specials[0];
    EXPECT_FALSE(isAccepted(Drawing(3, "@@@")));
}

TEST(SavedGame, ATextThatLacksItsLastItemIsRefusedWhereverItIsCut) {
    // The longest cut ends just after the last comma. One character more would hold the "0" of
    // 0.250000, which is itself a number.
    for (std::size_t length = 0; length <= ACTION_TEXT.rfind(',') + 1; ++length)
        EXPECT_FALSE(SavedActionGame::parse(ACTION_TEXT.substr(0, length))) << length;
    EXPECT_FALSE(SavedActionGame::parse(TIME_RUSH_TEXT));
}

TEST(SavedGame, CellsAreReadFromTheFirstTwoNumbers) {
    EXPECT_EQ(strToRowColWithDash("3-4-1-0-0"), (Cell{3, 4}));
    // A part that is not a number reads as 0, while a text without the separator gives NO_CELL.
    EXPECT_EQ(strToRowColWithDash("x-2"), (Cell{0, 2}));
    EXPECT_EQ(strToRowColWithDash("7"), NO_CELL);
    EXPECT_EQ(stringToRowCol("2,6"), (Cell{2, 6}));
    EXPECT_EQ(stringToRowCol("2-6"), NO_CELL);
}

} // namespace
} // namespace kelvora
