#pragma once

#include "tests/soak/Dice.h"
#include "tests/soak/Referee.h"

namespace kelvora {

/// How somebody plays. Shares are in percent.
struct Temperament {
    std::string_view name;
    /// The longest wait between two deeds, in ticks.
    int slowest;
    /// The share of deeds that are stray touches and Back presses.
    int mischief;
    /// About this often, in seconds, he leaves for the background or quits.
    int interruptedEvery;
    /// After this many seconds of a game, at most, he stops making moves.
    int stamina;
    /// The share of time-outs at which he wants to be rescued.
    int clinging;
    bool buysMiners;
};

/// Somebody who launches the game and plays one game after another, by touches and the Back key
/// alone. The seed decides his temperament, his screen, all that he does and every jewel dealt.
class SeededPlayer {
public:
    SeededPlayer(GameDriver& driver, long seed);

    /// Launches the game.
    void begin();
    /// Throws a Foul at the first fault.
    void playFor(double seconds);

    std::string describe() const;
    const Tally& getTally() const { return referee.tally; }

private:
    void act();
    void useMenu();
    void useHelp();
    void usePauseDialog();
    void answerAskForHelp();
    void leaveGameOver();
    void play(PlayScene& game);
    void makeGoodMove(const PlayScene& game);

    void makeMischief();
    void upset();
    void dragAbout();
    void pressBack() { driver.pressBack(); }
    void pressAnyButton();
    Point anywhere();

    void interrupt();
    void visitBackground();
    void relaunch();
    void payForMiners();

    /// Answers whether there was such a button to press.
    bool press(const MenuItem* button);
    void note(const std::string& event) { ++referee.tally.events[event]; }
    long now() const { return referee.tally.ticks; }

    GameDriver& driver;
    const long seed;
    const Temperament& temperament;
    const Size frame;
    Dice dice{seed};
    Player player{driver};
    Referee referee{driver};

    long lastSeenPlaying = 0;
    long tiresAt = 0;
};

} // namespace kelvora
