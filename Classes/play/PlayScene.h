#pragma once

#include "Classes/play/Blasts.h"
#include "Classes/play/ColourWalk.h"
#include "Classes/play/Eliminations.h"
#include "Classes/play/GameEnding.h"
#include "Classes/play/Hints.h"
#include "Classes/play/IdleShine.h"
#include "Classes/play/Lightning.h"
#include "Classes/play/MatchFinder.h"
#include "Classes/play/MinerStation.h"
#include "Classes/play/ModeRules.h"
#include "Classes/play/MoveInput.h"
#include "Classes/play/PlayScreen.h"
#include "Classes/play/SavedGame.h"
#include "Classes/play/Scoring.h"

namespace kelvora {

/// What the two modes share: the board engine's parts, which reach one another through this scene,
/// and the way from the deal through the dialogs to the end of the game. A mode adds its rules,
/// its measure of time and the order of a frame's steps.
class PlayScene : public Layer,
                  public KLVPauseSceneDelegate,
                  public KLVAskForHelpDelegate,
                  public KLVGameDelegate {
public:
    GAME_STATE getGameState() const { return gameState; }
    bool isPlaying() const { return gameState == GAME_STATE_PLAYING; }
    /// Sets the game state's copy too.
    void setPlayState(GAME_STATE state);
    /// Whether matches are looked for and moves can be made.
    virtual bool isBoardInPlay() const { return isBoardReady; }
    /// A colour walk, or the explosion of a special jewel.
    bool isEffectRunning() const { return walk.isRunning() || blasts.isSpecialExploding; }

    /// The game was started by Restart. Action forgets that in its first frame of play.
    bool getIsReplay() const { return isReplay; }
    void setIsReplay(bool replay) { isReplay = replay; }

    virtual void btnPausePressed(Object* sender);
    /// Time has run out; the dialog opens in the next frame.
    void showAskForHelpPage();
    void showDialog(Node* dialog);
    /// Starts the mode's track or, with music off, notes it for later.
    void playMusic() const;

    /// Saves the game in progress.
    virtual void restoreGameData() const = 0;
    virtual void minerItemPressed(Object* sender) = 0;
    /// The jewel that carried the mode's item is being eliminated.
    virtual void onItemCollected(Cell cell) = 0;
    virtual void onRearrangementBlasted() {}

    void KLVGamePaused(Object* sender) override;
    void KLVPauseSceneDismissed(Object* sender) override;
    void KLVAskForHelpDismissed(Object* sender) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(const Touch& touch) override { return input.touchBegan(touch.location); }
    void onTouchMoved(const Touch& touch) override { input.touchMoved(touch.location); }
    void onBackKey() override;

    const ModeRules& rules;
    PlayScreen screen{*this};
    JewelsBoard board{screen};
    MatchFinder matches{*this};
    Eliminations eliminations{*this};
    Blasts blasts{*this};
    ColourWalk walk{*this};
    Lightning lightning{screen};
    Scoring scoring{*this};
    MoveInput input{*this};
    Hints hints{*this};
    IdleShine shine{board};
    MinerStation miners{*this};
    GameEnding ending{*this};

    /// The jewels have had their time to appear.
    bool isBoardReady = false;

protected:
    explicit PlayScene(const ModeRules& rules) : rules(rules) {}

    /// Builds the scene, with the mode's saved game in it if there is one.
    void init();

    /// Resets the game state's values; the scene's own are new.
    virtual void resetAllGameState();
    virtual void initAllItemLayout() = 0;
    /// Deals the first board, and starts play.
    virtual void handleJewelsAndPosition();
    virtual void playFrame(float dt) = 0;
    virtual void gameOverFrame(float dt);
    // The two answers of the ask-for-help dialog.
    virtual void rescue() = 0;
    virtual void giveUp() = 0;

    /// Answers false, having changed nothing, when the text is damaged.
    virtual bool loadGameData(std::string_view text) = 0;
    void saveShared(SavedGame& saved) const;
    /// The board as a resumed game is to have it.
    virtual std::vector<JewelsSaveString> savedJewels() const;
    void loadShared(const SavedGame& saved);

    // Steps of a playing frame.
    void startWhenBoardIsReady(float dt);
    void detectAfterChange();
    void runSpecialEffects(float dt);
    void refillBoard();
    void showScore(float dt);

    GAME_STATE gameState = GAME_STATE_START;

private:
    void resumeSavedGame();
    void openAskForHelp();
    void returnFromDialog();

    bool isReplay = false;
    bool isPauseShown = false;
    bool isAskForHelpShown = false;
    /// Has a place in the saved game, and no other use.
    bool spareSavedFlag = false;
    TimeContrl boardReadyTimer{rules.boardReadySeconds};
};

} // namespace kelvora
