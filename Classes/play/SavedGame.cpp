#include "Classes/play/SavedGame.h"

#include "Classes/core/Config.h"
#include "Classes/core/Text.h"
#include "Classes/play/Cell.h"

#include <fmt/core.h>

#include <algorithm>
#include <bitset>
#include <charconv>
#include <concepts>
#include <tuple>

namespace kelvora {
namespace {

// Far beyond any real game, and small enough that no sum made of them can overflow.
constexpr int LARGEST_NUMBER = HIGHEST_SCORE;
constexpr int LARGEST_COUNT = 100'000;

constexpr int MOST_REARRANGEMENTS = 2;

// The items of each section in their order, for the reader and the writer alike.

template <class Game>
concept ActionGame = std::same_as<const Game, const SavedActionGame>;
template <class Game>
concept TimeRushGame = std::same_as<const Game, const SavedTimeRushGame>;

auto sceneItems(ActionGame auto& game) {
    return std::tie(game.gameState, game.isPlayerRun, game.isColourWalk, game.spareSavedFlag,
                    game.isReshufflePending, game.isLevelCompleteStarted,
                    game.isCompleteTextPending, game.isRowBombStarted, game.isFeverTime,
                    game.isBoardReady, game.isContinueFrozen, game.isLevelCompleteNoted,
                    game.isRowBombRunning, game.comboCount, game.continueCount, game.tipPointA,
                    game.tipPointB);
}

auto stateItems(ActionGame auto& game) {
    return std::tie(game.lastScore, game.isPlayNoMoreMoves, game.backGroundIndex,
                    game.isShowNewRecord, game.levelChange, game.isGameOver, game.levelUp,
                    game.jewelsHasChanged, game.isPLayMainFirst, game.currentLevelScore,
                    game.reduseScore, game.level, game.score, game.barValue, game.scoreBeforeWalk,
                    game.minerBonusPending, game.isMinerSpendPending, game.minerBonusAdded);
}

auto sceneItems(TimeRushGame auto& game) {
    return std::tie(game.gameState, game.isPlayerRun, game.isColourWalk, game.spareSavedFlag,
                    game.isFeverTime, game.isBoardReady, game.isContinueFrozen, game.comboCount,
                    game.continueCount, game.tipPointA, game.tipPointB);
}

auto stateItems(TimeRushGame auto& game) {
    return std::tie(game.lastScore, game.isPlayNoMoreMoves, game.isShowNewRecord, game.isGameOver,
                    game.jewelsHasChanged, game.isPLayMainFirst, game.score, game.froze_time,
                    game.total_time, game.remain_time, game.fireElimateCount,
                    game.specialElimateCount, game.scoreBeforeWalk, game.minerBonusPending,
                    game.isMinerSpendPending);
}

// Writing.

std::string itemText(int number) {
    return std::to_string(number);
}

std::string itemText(float number) {
    return fmt::format("{:f}", number);
}

std::string itemText(Point point) {
    return itemText(point.x) + '-' + itemText(point.y);
}

std::string sectionText(const auto& first, const auto&... rest) {
    return (itemText(first) + ... + (',' + itemText(rest))) + '#';
}

std::string gameText(const auto& game) {
    const auto section = [](const auto&... items) { return sectionText(items...); };
    std::string text = "#";
    for (const JewelsSaveString& jewel : game.jewels)
        text += jewel.toString() + ',';
    return text + '#' + std::apply(section, sceneItems(game)) +
           std::apply(section, stateItems(game));
}

// Reading. An item that has no digits reads as 0.

template <class Number>
bool isBetween(Number number, std::type_identity_t<Number> lowest,
               std::type_identity_t<Number> highest) {
    return number >= lowest && number <= highest;
}

bool readItem(std::string_view text, int& number) {
    number = leadingInt(text);
    return isBetween(number, -LARGEST_NUMBER, LARGEST_NUMBER);
}

bool readItem(std::string_view text, bool& flag) {
    flag = leadingInt(text) == 1;
    return true;
}

bool readItem(std::string_view text, float& number) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec != std::errc::result_out_of_range &&
           isBetween(number, -LARGEST_NUMBER, LARGEST_NUMBER);
}

bool readItem(std::string_view text, Point& point) {
    const std::vector<std::string> parts = Config::componentByChar(text, '-');
    return parts.size() >= 2 && readItem(parts[0], point.x) && readItem(parts[1], point.y);
}

template <class... Items>
bool readSection(std::string_view text, std::tuple<Items&...> items) {
    const std::vector<std::string> texts = Config::componentByChar(text, ',');
    if (texts.size() < sizeof...(Items) || std::ranges::count(texts, "") > 0)
        return false;
    auto next = texts.begin();
    return std::apply([&next](auto&... item) { return (readItem(*next++, item) && ...); }, items);
}

bool readJewels(std::string_view text, std::vector<JewelsSaveString>& jewels) {
    std::bitset<BOARD_CELLS> filled;
    for (const std::string& item : Config::componentByChar(text, ',')) {
        const Cell cell = strToRowColWithDash(item);
        const std::optional<JewelsSaveString> jewel = JewelsSaveString::parse(item);
        // The two read a number with a blank or a sign before it differently.
        if (!jewel || cell != Cell{jewel->row, jewel->col})
            return false;
        if (!cell.isOnBoard() || filled[cell.index()])
            return false;
        filled.set(cell.index());
        jewels.push_back(*jewel);
    }
    return filled.all();
}

// Checking.

bool isPossibleInMode(const SavedGame& game, jewels_type lastType, PROPERTY_TYPE item) {
    const auto belongs = [=](const JewelsSaveString& jewel) {
        return jewel.type <= lastType && (jewel.item == PROPERTY_NONE || jewel.item == item);
    };
    return std::ranges::all_of(game.jewels, belongs) && game.score >= 0 &&
           isBetween(game.comboCount, 0, LARGEST_COUNT) &&
           isBetween(game.continueCount, 0, LARGEST_COUNT);
}

// A level change runs on a full bar and ends on a half one; in any other state it would never end.
bool canFinishLevelChange(const SavedActionGame& game) {
    const bool isBombing = game.levelUp && game.barValue >= 1;
    return game.levelChange == game.levelUp &&
           (isBombing || (!game.isRowBombRunning && (!game.levelUp || game.barValue <= 0.5f)));
}

// Rearrangement jewels are carried over to the cells they held. A block of them, which play never
// brings about (a switch item is offered only while the board holds no other), would match on
// every new board and complete level after level without ever letting the player in. Special
// jewels are the player's due in any number and pattern: falls bring them together and a game is
// saved at any moment, lines of them match once, and one that has gone off is used up.
bool leavesRoomToPlay(const SavedActionGame& game) {
    const auto rearranges = [](const JewelsSaveString& jewel) {
        return jewel.type == jewels_rearrangement || jewel.item == PROPERTY_SWITCH;
    };
    return std::ranges::count_if(game.jewels, rearranges) <= MOST_REARRANGEMENTS;
}

bool isPossible(const SavedActionGame& game) {
    return isPossibleInMode(game, jewels_rearrangement, PROPERTY_SWITCH) &&
           leavesRoomToPlay(game) && isBetween(game.level, 1, LAST_LEVEL) &&
           isBetween(game.backGroundIndex, 0, BACKGROUND_INDEXES - 1) && canFinishLevelChange(game);
}

bool isPossible(const SavedTimeRushGame& game) {
    return isPossibleInMode(game, jewels_special, PROPERTY_WATCH) &&
           isBetween(game.remain_time, 0, TIME_RUSH_SECONDS) &&
           isBetween(game.minerBonusPending, 0, TIME_RUSH_SECONDS);
}

template <class Game>
std::optional<Game> parseGame(std::string_view text) {
    const std::vector<std::string> sections = Config::componentByChar(text, '#');
    Game game;
    if (sections.size() >= 4 && readJewels(sections[1], game.jewels) &&
        readSection(sections[2], sceneItems(game)) && readSection(sections[3], stateItems(game)) &&
        isPossible(game))
        return game;
    return std::nullopt;
}

} // namespace

std::optional<SavedActionGame> SavedActionGame::parse(std::string_view text) {
    return parseGame<SavedActionGame>(text);
}

std::string SavedActionGame::toString() const {
    return gameText(*this);
}

std::optional<SavedTimeRushGame> SavedTimeRushGame::parse(std::string_view text) {
    return parseGame<SavedTimeRushGame>(text);
}

std::string SavedTimeRushGame::toString() const {
    return gameText(*this);
}

} // namespace kelvora
