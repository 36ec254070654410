#pragma once

#include "tests/support/Player.h"

#include <map>
#include <stdexcept>

namespace kelvora {

/// A promise of the game's that did not hold. The text says which, and shows the board.
struct Foul : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What has happened in a run.
struct Tally {
    long ticks = 0;
    int highestLevel = 0;
    int highestScore = 0;
    /// How often each thing began: "fever", "time-out" and so on.
    std::map<std::string, int> events;
    /// Of the board and the score at every tick.
    std::uint64_t fingerprint = 0;

    bool operator==(const Tally&) const = default;
    std::string toString() const;
};

/// Lets time pass, and after every tick throws a Foul unless all is as it must be, whatever the
/// player does.
class Referee {
public:
    explicit Referee(GameDriver& driver) : driver(driver) {}

    void tick(int count = 1);
    /// The play scene on stage, or null.
    static PlayScene* game();

    /// A legal move was made on a board that waited for one. Some of these must score.
    void noteGoodMove();
    void expect(bool holds, std::string_view fault) const;
    void checkSavedGames() const;

    Tally tally;

private:
    void watch(const PlayScene& scene);
    void checkBoardAtRest(const PlayScene& scene) const;
    void checkProgress(const PlayScene& scene, bool isWaiting);
    void checkDialogs(const PlayScene& scene);
    void count(const PlayScene& scene);

    /// For how many ticks in a row something has held, this one included.
    int lasted(std::string_view what, bool holds);
    void limit(std::string_view what, bool holds, int seconds);

    GameDriver& driver;
    std::map<std::string_view, int> spells;
    int lastScore = 0;
    int fruitlessMoves = 0;
};

} // namespace kelvora
