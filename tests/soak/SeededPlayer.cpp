/*
 * Plays the game as a person might, from a seed that fixes each choice. playFor() lets the referee
 * pass some ticks, then picks one deed: an interruption, mischief, an upset or, through act(),
 * whatever suits the screen on show. All choices draw from the same dice, so one draw added,
 * dropped or moved changes everything that follows for a seed. The referee and its tally live on
 * through relaunches, and its tick count serves as the clock.
 */
#include "tests/soak/SeededPlayer.h"

#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/help/KLVHelpScene.h"
#include "tests/support/OnStage.h"

#include <algorithm>

namespace kelvora {
namespace {

// An odd number of them, so that each meets both screens as the seeds count up.
// clang-format off
constexpr Temperament TEMPERAMENTS[]{
    // name   slowest  mischief  interruptedEvery  stamina  clinging  buysMiners
    {"champion",    3,        0,              600,    2400,       70,  true},
    {"fidget",      4,       12,               15,     120,       50,  true},
    {"monkey",      3,       70,               30,      90,       50,  false},
    {"dawdler",   150,       15,              120,     200,       80,  false},
    {"sprinter",    1,        1,               25,     400,       30,  false},
    {"commuter",    2,        2,                3,     300,       50,  true},
    {"quitter",    10,        1,              200,      20,       65,  true},
};
// clang-format on

constexpr int LONGEST_WAY_TO_A_GAME_SECONDS = 300;
constexpr int DRAWN_EVERY_SECONDS = 60;
/// Menus and dialogs pass quickly, and would hardly ever meet an upset that comes by the clock.
constexpr int UPSETS_OUTSIDE_PLAY = 10;

MenuItem* menuButton(std::string_view name) {
    return findButton(fmt::format("main_btn_{}_nor", name));
}

// These image names end in _normal, those of the main menu in _nor.
MenuItem* askButton(std::string_view name) {
    return findButton(fmt::format("askforhelp_btn_{}_normal", name));
}

bool isPlaying() {
    return Referee::game() && Referee::game()->isPlaying();
}

template <class Screen>
bool isShown() {
    return findOnStage<Screen>() != nullptr;
}

} // namespace

SeededPlayer::SeededPlayer(GameDriver& driver, long seed)
    : driver(driver), seed(seed), temperament(TEMPERAMENTS[seed % std::size(TEMPERAMENTS)]),
      frame(seed % 2 == 0 ? PHONE : TALL_PHONE) {}

std::string SeededPlayer::describe() const {
    return fmt::format("seed {}, a {} at {} x {}", seed, temperament.name, frame.width,
                       frame.height);
}

void SeededPlayer::begin() {
    // The seed for the jewels is drawn afresh, so each relaunch deals differently, yet in the same
    // way whenever the player's seed is the same.
    driver.launch(frame, dice.below(1'000'000'000));
}

void SeededPlayer::playFor(double seconds) {
    const long end = now() + std::lround(seconds * TICKS_PER_SECOND);
    while (now() < end) {
        // Now and then two deeds fall between the same two ticks.
        const int wait = dice.chance(10) ? 0 : dice.between(1, temperament.slowest);
        referee.tick(wait);
        // The chance grows with the wait, so that slow and quick players are met equally often by
        // the clock. For every = 25, a wait of 2 ticks gives 2 chances in 25 * TICKS_PER_SECOND,
        // and a wait of 0 gives none.
        const auto comesUp = [&](int every) { return dice.below(every * TICKS_PER_SECOND) < wait; };

        if (comesUp(DRAWN_EVERY_SECONDS))
            driver.draw();
        if (comesUp(temperament.interruptedEvery))
            interrupt();
        else if (dice.chance(temperament.mischief))
            makeMischief();
        else if (!isPlaying() && dice.chance(UPSETS_OUTSIDE_PLAY))
            upset();
        else
            act();

        // A deed may have ended the game, for instance by the Back key, and the next one needs a
        // running game.
        if (Director::shared().hasEnded())
            relaunch();
        referee.expect(now() - lastSeenPlaying < LONGEST_WAY_TO_A_GAME_SECONDS * TICKS_PER_SECOND,
                       "no way leads to a game");
    }
}

// Sensible deeds

void SeededPlayer::act() {
    PlayScene* game = Referee::game();
    if (isPlaying())
        play(*game);
    else if (isShown<KLVPauseScene>())
        usePauseDialog();
    else if (isShown<KLVAskForHelp>())
        answerAskForHelp();
    else if (isShown<KLVGameOverScene>())
        leaveGameOver();
    else if (isShown<KLVHelpScene>())
        useHelp();
    else if (!game)
        useMenu();
}

bool SeededPlayer::press(const MenuItem* button) {
    // Callers rely on false to try the next button, so a missing, disabled or hidden one must not
    // count as pressed.
    if (!button || !button->isEnabled() || !isInWindow(*button))
        return false;
    driver.tap(button);
    return true;
}

void SeededPlayer::useMenu() {
    // Zero means that no limit is set. play() then draws a new one for the next game.
    tiresAt = 0;
    const bool resumes = dice.chance(85);
    if (press(menuButton(resumes ? "resume" : "newgame")))
        return note(resumes ? "resume" : "new game");
    // At most one button is pressed, the first that can be, so whatever may cover the menu comes
    // before the menu's own buttons. The list is built beforehand, so the draw between the modes
    // is made in any case.
    for (const MenuItem* button :
         {findButton("quit_button_cancel"), findSceneButton("rateusScene.scnb", "btnCancelPressed"),
          menuButton(dice.chance(50) ? "action" : "timerush"), menuButton("play")}) {
        if (press(button))
            break;
    }
    referee.tick(dice.below(20));
}

void SeededPlayer::useHelp() {
    press(
        findSceneButton("helpScene.scnb", dice.chance(95) ? "btnRightPressed" : "btnMenuPressed"));
    referee.tick(dice.below(60));
}

void SeededPlayer::usePauseDialog() {
    referee.checkSavedGames();
    press(
        findSceneButton("pauseScene.scnb", dice.chance(90) ? "btnPlayPressed" : "btnMenuPressed"));
    referee.tick(dice.below(20));
}

void SeededPlayer::answerAskForHelp() {
    // A buyer goes to the store whenever its button can be pressed. Others close that offer if
    // they can, and only then does clinging decide between rescue and giving up.
    if (temperament.buysMiners && press(askButton("store")))
        payForMiners();
    else if (!press(askButton("close")))
        press(askButton(dice.chance(temperament.clinging) ? "ok" : "no"));
    referee.tick(dice.below(20));
}

void SeededPlayer::leaveGameOver() {
    constexpr std::array WAYS_OUT{"btnRestartPressed", "btnMenuPressed", "btnSubmitPressed"};
    tiresAt = 0;
    referee.tick(dice.below(60));
    if (const auto* name = findOnStage<TextField>(); name && dice.chance(20)) {
        driver.tap(name);
        // The name mixes a letter outside ASCII with characters that have a meaning in XML or in
        // separated lists.
        Keyboard::shared().type("Zoë,<&#\n");
    }
    const std::string_view way = dice.pick(WAYS_OUT);
    if (press(findSceneButton("gameoverScene.scnb", way)) && way == WAYS_OUT[0])
        note("restart");
    referee.tick(dice.below(3));
}

void SeededPlayer::play(PlayScene& game) {
    // Noted before any return, so a player who is tired or waits for the board still counts as
    // having reached a game.
    lastSeenPlaying = now();
    if (tiresAt == 0)
        tiresAt = now() + dice.between(5, temperament.stamina) * TICKS_PER_SECOND;
    if (now() > tiresAt || !isWaitingForMove(game))
        return;
    if (dice.chance(1))
        driver.tap(dice.chance(50) ? static_cast<Node*>(game.miners.minerSprite)
                                   : game.screen.hintButton);
    else
        makeGoodMove(game);
}

void SeededPlayer::makeGoodMove(const PlayScene& game) {
    const std::vector<Move> moves = legalMoves(game.board);
    // The dice cannot pick from an empty list, as that would divide by zero. The referee limits
    // how long such a board may last.
    if (moves.empty())
        return;
    Move move = dice.pick(moves);
    // Either jewel may be the one touched first; the pair exchanged is the same.
    if (dice.chance(50))
        std::swap(move.from, move.to);
    if (dice.chance(50))
        player.swapByDrag(move);
    else
        player.swapByTaps(move);
    referee.noteGoodMove();
}

// Mischief

void SeededPlayer::makeMischief() {
    // Out of 100 deeds, about 2 are Back, 3 a button, 50 a stray tap and 45 a drag.
    const int deed = dice.below(100);
    if (deed < 2)
        pressBack();
    else if (deed < 5)
        pressAnyButton();
    else if (deed < 55)
        driver.tap(anywhere());
    else
        dragAbout();
}

void SeededPlayer::upset() {
    (this->*dice.pick(std::array{&SeededPlayer::interrupt, &SeededPlayer::pressBack,
                                 &SeededPlayer::pressAnyButton, &SeededPlayer::dragAbout}))();
}

// The finger stays down while time passes, and even while a dialog opens.
void SeededPlayer::dragAbout() {
    constexpr int REACH = 110;
    Point finger = anywhere();
    driver.touchDown(finger);
    for (int strokes = dice.between(1, 4); strokes > 0; --strokes) {
        referee.tick(dice.below(dice.chance(5) ? 120 : 6));
        if (dice.chance(1))
            pressBack();
        // Braces fix the order of the two draws, x before y. Function arguments have no fixed
        // order, so a seed could mean different things with different compilers.
        finger = finger + Point{static_cast<float>(dice.between(-REACH, REACH)),
                                static_cast<float>(dice.between(-REACH, REACH))};
        driver.touchMove(finger);
    }
    driver.touchUp(finger);
}

void SeededPlayer::pressAnyButton() {
    const std::vector<MenuItem*> buttons = findAll<MenuItem>(Director::shared().getRunningScene());
    // The list may hold buttons that are disabled or out of the window; press() turns these down,
    // and the deed comes to nothing.
    if (!buttons.empty())
        press(dice.pick(buttons));
}

Point SeededPlayer::anywhere() {
    const Size window = winSize();
    // Reaches 10 units past each edge, so that touches outside the window occur too.
    return {static_cast<float>(dice.between(-10, static_cast<int>(window.width) + 10)),
            static_cast<float>(dice.between(-10, static_cast<int>(window.height) + 10))};
}

// Interruptions

void SeededPlayer::interrupt() {
    if (dice.chance(70))
        return visitBackground();
    // Of all interruptions, 70% are visits to the background, 24% a relaunch by way of it and 6% a
    // relaunch without warning.
    if (dice.chance(80)) // otherwise the game gets no chance to save
        driver.goToBackground();
    relaunch();
}

void SeededPlayer::visitBackground() {
    note("background");
    driver.goToBackground();
    // The saved games are checked before time passes or a payment arrives, just as the game left
    // them on its way to the background.
    referee.checkSavedGames();
    if (temperament.buysMiners && dice.chance(20))
        payForMiners();
    if (dice.chance(10))
        driver.reportGoodsItems(dice.below(3));
    referee.tick(dice.below(5));
    driver.comeToForeground();
}

void SeededPlayer::relaunch() {
    note("relaunch");
    driver.quit();
    begin();
    referee.checkSavedGames();
}

// A negative count is a payment that failed.
void SeededPlayer::payForMiners() {
    note("purchase");
    // Draws -1, 0, 1 or 2 with equal chance, so about one payment in four fails, though the tally
    // counts each as a purchase.
    driver.reportPurchase(dice.between(-1, 2));
}

} // namespace kelvora
