/*
 * Drives a game as a state machine: update looks at gameState each frame and deals the board,
 * plays, keeps a dialog open or runs the ending. The work of a playing frame is split into small
 * steps that hand over to the board, the matches, the walk, the input and the scoring. Both
 * dialogs stop play by a change of state and come back through returnFromDialog. saveShared
 * gathers the state of all these helpers into one record, and loadShared spreads it out again.
 */
#include "Classes/play/PlayScene.h"

#include "Classes/core/Screens.h"

namespace kelvora {
namespace {

constexpr int DIALOG_Z = 6;

} // namespace

void PlayScene::init() {
    application().setGameDelegate(this);
    showAdBanner();
    resetAllGameState();
    if (states().getIsMusics())
        sound().stopSoundBackground();
    playMusic();

    initAllItemLayout();
    miners.build();
    screen.showMusicSetting();
    // This has to follow resetAllGameState, which would wipe the loaded score and flags and set
    // the state back to GAME_STATE_START, so that a new board would be dealt over the saved one.
    resumeSavedGame();

    setSwallowsTouches(true);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
}

// The choice of track and the saved game are left alone here, because playMusic and
// resumeSavedGame read them later in init.
void PlayScene::resetAllGameState() {
    setPlayState(GAME_STATE_START);
    states().setLevel(1);
    states().setLastScore(0);
    states().setJewelsHasChanged(false);
    rules.score.set(0);
    rules.isGameOver.set(false);
    rules.isShowNewRecord.set(false);
    rules.isNoMoveNoticeShown.set(false);
    rules.isReshuffleDue.set(false);
}

void PlayScene::playMusic() const {
    const bool second = rules.playsSecondTrack.get();
    // With music off the track is only noted in the game state, and nothing starts to play.
    if (!states().getIsMusics())
        states().setCurBackgroundMusic(second ? TRACK_GAME_2 : TRACK_GAME_1);
    else if (second)
        sound().playGameBackground2();
    else
        sound().playGameBackground1();
}

void PlayScene::onEnter() {
    Layer::onEnter();
    application().showOrCloseAdMob(true, itemPosition("common_down_admob"));
    scheduleUpdate();
}

void PlayScene::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void PlayScene::setPlayState(GAME_STATE state) {
    // The state is kept twice: gameState steers this scene, and the shared copy is where the
    // application can ask for a pause. A return to play must set both, since a shared copy left on
    // GAME_STATE_PAUSED would pause the game again at the next update.
    gameState = state;
    states().setGamePlayState(state);
}

// Frames

void PlayScene::update(float dt) {
    lightning.agitate(dt);
    if (states().getGamePlayState() == GAME_STATE_PAUSED) // by the application
        gameState = GAME_STATE_PAUSED;

    // The paused and ask-for-help cases come round in every frame while their dialog is open, so
    // the methods that they call must do their work once and then return early.
    switch (gameState) {
    case GAME_STATE_START:
        return handleJewelsAndPosition();
    case GAME_STATE_PLAYING:
        return playFrame(dt);
    case GAME_STATE_PAUSED:
        return KLVGamePaused(this);
    case GAME_STATE_ASK_FOR_HELP:
        return openAskForHelp();
    case GAME_STATE_GAME_OVER:
        return gameOverFrame(dt);
    case GAME_STATE_GAME_OVER_SHOWN:
        return;
    }
}

// The finale is played as play is, with the clock stopped and no touch taken.
void PlayScene::gameOverFrame(float dt) {
    if (ending.isFinalePlaying()) {
        playFrame(dt);
        // Called after playFrame, so that it sees the score as this frame has left it.
        ending.followScore();
    } else {
        ending.update();
    }
}

void PlayScene::handleJewelsAndPosition() {
    board.deal();
    setPlayState(GAME_STATE_PLAYING);
}

void PlayScene::startWhenBoardIsReady(float dt) {
    // The timer runs only until the board is ready, so this first search happens once.
    // isBoardReady is saved, and a game resumed after that point does not wait again.
    if (!isBoardReady && boardReadyTimer.run(dt)) {
        isBoardReady = true;
        matches.detectJewels();
    }
}

void PlayScene::detectAfterChange() {
    if (!states().getJewelsHasChanged())
        return;
    // Cleared before the search, so that a change which the search itself reports is kept for the
    // next call and not lost.
    states().setJewelsHasChanged(false);
    if (!walk.isRunning())
        matches.detectJewels();
    // Comes after the search, which may still need to know which cells were swapped. During a walk
    // the search is skipped, but the jewels are let go all the same.
    input.forgetSwappedJewels();
}

void PlayScene::runSpecialEffects(float dt) {
    blasts.updateSpecialEffect(dt);
    if (walk.isRunning())
        walk.controlSpecialEliminate(dt);
}

void PlayScene::refillBoard() {
    if (!walk.isRunning())
        board.controlJewels();
    // Comes after controlJewels, so that the selection is checked against the board as this frame
    // leaves it. It is checked during a walk too.
    input.dropStaleSelection();
}

void PlayScene::showScore(float dt) {
    scoring.updateScoreLabel(dt);
    scoring.updateContinueNumber(dt);
}

// Dialogs

void PlayScene::showDialog(Node* dialog) {
    hints.hideArrows(); // they do not slide with the board
    screen.changeToPauseLayer();
    addChild(dialog, DIALOG_Z);
}

// The caller must first clear the flag that says its dialog is shown. Otherwise the next pause or
// question would change the state but open no dialog.
void PlayScene::returnFromDialog() {
    screen.changeToPlayLayer();
    playMusic();
    screen.showMusicSetting();
    setPlayState(GAME_STATE_PLAYING);
}

void PlayScene::onBackKey() {
    if (gameState != GAME_STATE_PAUSED) // then the key is the dialog's
        btnPausePressed(this);
}

void PlayScene::btnPausePressed(Object*) {
    if (!isPlaying())
        return;
    playClick();
    gameState = GAME_STATE_PAUSED;
    KLVGamePaused(this);
}

void PlayScene::KLVGamePaused(Object*) {
    if (gameState == GAME_STATE_ASK_FOR_HELP) // the question is its pause: a resume asks again
        return restoreGameData();
    // The exchange tests and sets the flag in one step, so the button, the application and the
    // paused frames together open one dialog.
    if (std::exchange(isPauseShown, true))
        return;
    if (!board.isDealt()) { // sent to the background before the first frame
        handleJewelsAndPosition();
        // The deal has just set the state to GAME_STATE_PLAYING, so the pause is put back in both
        // copies.
        setPlayState(GAME_STATE_PAUSED);
    }
    restoreGameData();
    sound().pauseSoundBackground();
    showDialog(screens::makePauseDialog(this));
}

void PlayScene::KLVPauseSceneDismissed(Object*) {
    isPauseShown = false;
    returnFromDialog();
}

void PlayScene::showAskForHelpPage() {
    if (!isPlaying())
        return;
    playClick();
    // Only the state changes here; the dialog is opened by the next update.
    setPlayState(GAME_STATE_ASK_FOR_HELP);
}

void PlayScene::openAskForHelp() {
    if (std::exchange(isAskForHelpShown, true))
        return;
    sound().pauseSoundBackground();
    showDialog(screens::makeAskForHelpDialog(this));
}

void PlayScene::KLVAskForHelpDismissed(Object* sender) {
    isAskForHelpShown = false;
    returnFromDialog();
    miners.showStock();
    // Any result but yes ends the game. A yes with miners in stock starts the rescue, and a yes
    // with none simply returns to play. All this comes after returnFromDialog, which would set a
    // state chosen earlier back to GAME_STATE_PLAYING.
    if (screens::askForHelpResult(sender) != DLG_RESULT_YES) {
        rules.isGameOver.set(true);
        ending.begin();
        giveUp();
    } else if (states().getMoney() > 0) {
        // From here on isHelpComing answers true, while the miner himself is used later, when
        // useAutoMiner finds him free.
        miners.isAutoMiner = true;
        rescue();
    }
}

// The saved game

void PlayScene::resumeSavedGame() {
    const std::string text = rules.savedGame.get();
    const bool hasSavedGame = !text.empty();
    // No text means that there is nothing to resume, which is no error. Text that fails to load is
    // cleared below, so that it is not tried again at the next start.
    if (!hasSavedGame || loadGameData(text))
        return;
    logError("The saved game is damaged and has been dropped");
    rules.savedGame.set("");
}

void PlayScene::saveShared(SavedGame& saved) const {
    // This replaces the whole record, so any field that is not listed goes back to its default. A
    // mode that saves more has to fill in its own fields after this call.
    saved = {
        .jewels = savedJewels(),
        .gameState = gameState,
        .isPlayerRun = matches.isPlayerRun,
        .isColourWalk = walk.isRunning(),
        .spareSavedFlag = spareSavedFlag,
        .isFeverTime = scoring.isFeverTime,
        .isBoardReady = isBoardReady,
        .isContinueFrozen = scoring.isContinueFrozen,
        .comboCount = scoring.comboCount,
        .continueCount = scoring.continueCount,
        .tipPointA = scoring.tipPointA,
        .tipPointB = scoring.tipPointB,
        .lastScore = states().getLastScore(),
        .isPlayNoMoreMoves = rules.isNoMoveNoticeShown.get(),
        .isShowNewRecord = rules.isShowNewRecord.get(),
        .isGameOver = rules.isGameOver.get(),
        .jewelsHasChanged = states().getJewelsHasChanged(),
        .isPLayMainFirst = rules.playsSecondTrack.get(),
        .score = rules.score.get(),
        .scoreBeforeWalk = walk.getScoreBeforeWalk(),
        .minerBonusPending = miners.minerBonusPending,
        .isMinerSpendPending = miners.isMinerSpendPending,
    };
}

// The jewels of a run that has scored are saved as gone, and their cells as refilled: saved as they
// stand they would match and score again. A resumed game takes a colour walk back with its points,
// so its jewels are saved as they stand, and so is a tapped rearrangement jewel, whose reshuffle is
// not saved.
std::vector<JewelsSaveString> PlayScene::savedJewels() const {
    if (walk.isRunning())
        return board.save();
    return board.saveRefilled([this](Cell cell) {
        // The type alone does not decide: a rearrangement jewel that is leaving without a tap is
        // saved as refilled, like any other.
        const bool isTapped =
            input.rearrangeTapped && board.at(cell).getType() == jewels_rearrangement;
        return board.isLeaving(cell) && !isTapped;
    });
}

// Neither a colour walk nor the no-more-moves notice is taken up again, so their flags stay clear.
// The walk's jewels are back, and its points go.
void PlayScene::loadShared(const SavedGame& saved) {
    board.load(saved.jewels);
    matches.isPlayerRun = saved.isPlayerRun;
    spareSavedFlag = saved.spareSavedFlag;
    isBoardReady = saved.isBoardReady;

    scoring.isFeverTime = saved.isFeverTime;
    scoring.comboCount = saved.comboCount;
    scoring.continueCount = saved.continueCount;
    scoring.tipPointA = saved.tipPointA;
    scoring.tipPointB = saved.tipPointB;

    states().setLastScore(saved.lastScore);
    states().setJewelsHasChanged(saved.jewelsHasChanged);
    rules.isShowNewRecord.set(saved.isShowNewRecord);
    rules.isGameOver.set(saved.isGameOver);
    rules.playsSecondTrack.set(saved.isPLayMainFirst);
    // A score of 1500 saved during a walk that began at 1200 resumes at 1200. With 0 as the score
    // before the walk, the saved score is used.
    rules.score.set(saved.scoreBeforeWalk > 0 ? static_cast<int>(saved.scoreBeforeWalk)
                                              : saved.score);

    miners.minerBonusPending = saved.minerBonusPending;
    // A resumed game has a new miner sprite, which is not on his way back from the bar. Without
    // this flag isFeedingBonus would wait for MINER_BACKWARD, and the rest of the bonus would not
    // be fed in.
    miners.isMinerBonusRunning = saved.minerBonusPending > 0;
    miners.isMinerSpendPending = saved.isMinerSpendPending;
    // Play goes on whatever state was saved, and GAME_STATE_START is passed over, so update does
    // not deal over the loaded board.
    setPlayState(GAME_STATE_PLAYING);
}

} // namespace kelvora
