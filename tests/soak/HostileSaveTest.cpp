// Saved games that no player could have left behind, but that the reader accepts. For more of them:
//
//   SOAK_SEED=100 SOAK_SAVES=2000 build/asan/tests/soak-tests --gtest_filter='*HostileSave*'

#include "Classes/action/LevelBar.h"
#include "Classes/core/Config.h"
#include "tests/soak/Dice.h"
#include "tests/soak/Referee.h"
#include "tests/soak/Request.h"
#include "tests/support/OnStage.h"
#include "tests/support/PlayTest.h"

#include <fmt/format.h>

namespace kelvora {
namespace {

constexpr int MOVES_TO_MAKE = 3;

constexpr std::array ODD_ITEMS{"0",  "1",  "1",      "1",         "-1",         "0.5",
                               "15", "60", "99",     "0.000001",  "0.999999",   "2",
                               "25", "77", "100000", "500000000", "-500000000", "5e8-5e8"};

/// From an ordinary mix to a board of one kind, with any share of fire and items.
std::vector<JewelsSaveString> oddJewels(Dice& dice, const ModeRules& rules) {
    constexpr std::array SHARES{0, 0, 0, 2, 10, 30, 100};
    const int lastType = rules.mode == GAME_MODE_ACTION ? jewels_rearrangement : jewels_special;
    const auto favourite = jewels_type{dice.between(jewels_purple, lastType)};
    const int favourites = dice.pick(SHARES);
    const int fires = dice.pick(SHARES);
    const int items = dice.pick(SHARES);

    std::vector<JewelsSaveString> jewels;
    for (Cell cell : ALL_CELLS) {
        const auto colour = jewels_type{dice.between(jewels_yellow, jewels_white)};
        jewels.push_back({cell.row, cell.col, dice.chance(favourites) ? favourite : colour,
                          dice.chance(fires), dice.chance(items) ? rules.item : PROPERTY_NONE});
        std::swap(jewels.back(), jewels[dice.below(jewels.size())]);
    }
    return jewels;
}

std::string withOddItems(Dice& dice, const std::string& section, int share) {
    std::vector<std::string> items = Config::componentByChar(section, ',');
    for (std::string& item : items) {
        if (dice.chance(share))
            item = dice.pick(ODD_ITEMS);
    }
    return fmt::to_string(fmt::join(items, ","));
}

/// Takes the first board that the reader accepts, then changes the other items round after round
/// and keeps each round that it accepts too.
template <class Game>
std::string oddGame(Dice& dice, Game game, const ModeRules& rules) {
    do
        game.jewels = oddJewels(dice, rules);
    while (!Game::parse(game.toString()));
    std::string text = game.toString();
    for (int rounds = dice.between(1, 40); rounds > 0; --rounds) {
        const std::vector<std::string> parts = Config::componentByChar(text, '#');
        const std::string changed =
            fmt::format("#{}#{}#{}#", parts[1], withOddItems(dice, parts[2], 15),
                        withOddItems(dice, parts[3], 15));
        if (Game::parse(changed))
            text = changed;
    }
    return text;
}

class HostileSaveTest : public BothModesTest {
protected:
    std::string oddText(Dice& dice) const {
        if (!isAction())
            return oddGame(dice, timeRushGameOn({}), TIME_RUSH_RULES);
        // Three items that agree would hardly come about by chance.
        SavedActionGame saved = actionGameOn({});
        saved.levelChange = saved.levelUp = dice.chance(25);
        saved.barValue = dice.chance(50) ? 1 : LevelBar::HALF;
        return oddGame(dice, saved, ACTION_RULES);
    }

    /// Until the board has come to rest after some moves, or the game is over.
    void playOut(Dice& dice) {
        Referee referee(*this);
        const PlayScene& scene = game();
        for (int moves = 0; !scene.ending.isLayerShown(); referee.tick()) {
            if (scene.getGameState() == GAME_STATE_ASK_FOR_HELP)
                player.answerAskForHelp(states().getMoney() > 0 && dice.chance(50));
            else if (isWaitingForMove(scene) && player.tryMove(dice.below(100)) &&
                     ++moves > MOVES_TO_MAKE)
                return;
        }
    }
};

TEST_P(HostileSaveTest, PlaysOnOrEnds) {
    const long first = requested("SOAK_SEED", 0);
    for (long seed = first; seed < first + requested("SOAK_SAVES", 15); ++seed) {
        Dice dice(seed);
        const std::string text = oddText(dice);
        quit();
        launch(PHONE, seed);
        states().setMoney(dice.below(3));
        player.resume(GetParam(), text);
        EXPECT_NO_THROW(playOut(dice)) << "seed " << seed << ": " << text;
    }
}

KELVORA_FOR_BOTH_MODES(HostileSaveTest);

} // namespace
} // namespace kelvora
