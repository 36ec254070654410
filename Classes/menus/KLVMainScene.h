#pragma once

#include "Classes/core/GameStates.h"
#include "Classes/menus/KLVRateUsScene.h"
#include "Classes/menus/MainMenuItems.h"
#include "Classes/menus/QuitLayer.h"
#include "engine/app/Notifications.h"

namespace kelvora {

/// Decides what the Back key does.
enum MENU_STATE {
    MENU_STATE_HOME = 0,
    MENU_STATE_CHOOSE = 1,
    MENU_STATE_RESUME_POPUP = 2,
    MENU_STATE_SETTING = 3,
    MENU_STATE_QUIT = 9,
};

/// The main menu, and the root of "mainScene.scnb". A dialog over it is made modal by disabling
/// the items beneath.
class KLVMainScene : public Layer,
                     public SceneFileBindings,
                     public KLVRateUsSceneDelegate,
                     public QuitLayerDelegate {
public:
    KLVMainScene();
    ~KLVMainScene() override;

    /// Has what the menu draws first decoded ahead, and kept by the reserve.
    static void reserveFirstPictures(PictureReserve& reserve);

    // The home layout.
    void btnPlayPressed(Object* sender);
    void btnHighScroePressed(Object* sender);
    void btnRateUsPressed(Object* sender);
    void btnMorePressed(Object* sender);
    void btnSettingPressed(Object* sender);
    void btnSoundPressed(Object* sender);
    void btnMusicPressed(Object* sender);
    void btnStorePressed(Object* sender);
    void btnContactPressed(Object* sender);
    void btnShopCarPress(Object* sender);

    // The mode-choice layout.
    void btnActionPressed(Object*) { chooseMode(GAME_MODE_ACTION); }
    void btnTimeRushPressed(Object*) { chooseMode(GAME_MODE_TIME_RUSH); }
    void btnHelpPressed(Object* sender);
    void btnBackPressed(Object* sender);

    // The pop-up of a mode that has a saved game.
    void btnNewGamePressed(Object* sender);
    void btnResumeGamePressed(Object* sender);
    void btnMainMenuPressed(Object* sender);

    void KLVRateUsSceneDismissed(Object* sender) override;
    bool quitLayerDidDissmiss(QuitLayer* dialog) override;

    void onEnter() override;
    void onExit() override;
    /// Once a second.
    void update(float dt) override;
    void onBackKey() override;

private:
    void onNodeLoaded() override;
    void initAllMenu();
    void reserveWhatFollows();
    void animateGem();
    void fadeContactIn();
    void showContactBtn();
    /// The contact item answers once it has faded in, and never under a dialog.
    void wakeContact();

    void changeToHomeLayout();
    void changeToChooseLayout();

    void highScoreViewShown();
    void highScoreViewDismissed();
    void showRateUsLayer();
    void toggleQuitDialog();
    void setHomeAndContactEnabled(bool enable);

    void chooseMode(GAME_MODE mode);
    void showGameChoseLayer();
    Layer* makeResumePopup();
    void startFromPopup(bool newGame);
    void setChoiceAndContactEnabled(bool enable);

    Ref<Sprite> gemSprite;
    Ref<Sprite> imgBg;
    // Children of the menu.
    MainMenuItems* items = nullptr;
    Layer* resumePopup = nullptr;
    QuitLayer* quitDialog = nullptr;

    MENU_STATE menuState = MENU_STATE_HOME;
    // A change of scene waits for the next tick; these two keep a second press from asking again,
    // the first for the modes and the help once anything has started a game or pushed the help,
    // the second for the pop-up's own items.
    bool isLeaving = false;
    bool isPopupAnswered = false;
    bool isUnderHighScoreView = false;
    bool isContactFadedIn = false;
    NotificationObserver highScoreObserver;
    /// Those of what a mode leads to: the tutorial the first time, else a new game of either
    /// mode. They are decoded while the menu shows, and kept while it does.
    PictureReserve whatFollows;
};

using KLVMainSceneLoader = LayerLoader<KLVMainScene>;

} // namespace kelvora
