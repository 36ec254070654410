/*
 * Runs the main menu, whose items slide between a home layout and a choice of modes. menuState
 * records which layout or dialog is up, and the back key goes by it. Dialogs lie over the items
 * and disable them until they report their closing. Choosing a mode leads to the tutorial, to the
 * resume popup or straight into a game. Once a scene change is under way, isLeaving turns away
 * further presses of a mode or of help, until onEnter resets it.
 */
#include "Classes/menus/KLVMainScene.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/promo/RecommendLayer.h"

namespace kelvora {
namespace {

constexpr int LAUNCHES_PER_RATE_PROMPT = 10;
constexpr float CONTACT_FADE_SECONDS = 3;
constexpr float GEM_SWING_SECONDS = 1;
constexpr int DIALOG_Z = 1;
constexpr int QUIT_DIALOG_Z = 9999;
constexpr std::string_view HIGH_SCORE_VIEW_DISMISSED = "kMGNotifinationHighScoreViewDismissed";

constexpr Point POPUP_CENTRE{320, 310};
constexpr Point POPUP_RESUME{320, 440};
constexpr Point POPUP_NEW_GAME{320, 300};
constexpr Point POPUP_BACK{320, 160};

// A play count of 20 passes and 21 does not; 0 passes too. onNodeLoaded sets the shown flag along
// with the prompt, so a menu built again at the same count does not ask twice.
bool isRatePromptDue() {
    return states().getPlayCount() % LAUNCHES_PER_RATE_PROMPT == 0 && !states().getIsRateus() &&
           !states().getisShowedRateUs();
}

bool isActionChosen() {
    return states().getGameMode() == GAME_MODE_ACTION;
}

// Looks only at the save of the mode now chosen, so setGameMode has to come first. Any mode but
// action counts as Time Rush.
bool hasSavedGame() {
    return !(isActionChosen() ? states().getAcGameRestore() : states().getTrGameRestore()).empty();
}

void clearSavedGame() {
    if (isActionChosen())
        states().setAcGameRestore("");
    else
        states().setTrGameRestore("");
}

void startGame() {
    Director::shared().replaceScene(screens::makeGame());
}

/// False when the help cannot be read.
bool pushHelp(bool tutorial) {
    // The help is pushed, not swapped in, so the menu stays beneath it and enters again when it
    // pops. Callers store the result in isLeaving: if the help cannot be read, the menu stays
    // usable.
    Node* help = screens::makeHelp(tutorial);
    if (help)
        Director::shared().pushScene(help);
    return help != nullptr;
}

} // namespace

KLVMainScene::KLVMainScene() : SceneFileBindings("KLVMainScene") {
    bindMembers({{"gemSprite", gemSprite, 75}, {"imgBg", imgBg, 76}});
}

KLVMainScene::~KLVMainScene() {
    Director::shared().purgeCachedData();
}

// Coming and staying

void KLVMainScene::onNodeLoaded() {
    RecommendLayer* banner = RecommendLayer::attachTo(*this);
    application().getGoodsItemNumber();
    // Has to precede the rate prompt, which disables the home items that are made here.
    initAllMenu();
    if (isRatePromptDue()) {
        showRateUsLayer();
        states().setisShowedRateUs(true);
    }
    setBackKeyEnabled(true);
    // On a tall screen everything moves up but the background, which stays at the top.
    shiftBy({0, float(ANDROID_POS_OFFSET_Y)});
    hangFromTop(*imgBg, ANDROID_POS_OFFSET_Y);
    banner->setPositionY(0);
}

void KLVMainScene::reserveFirstPictures(PictureReserve& reserve) {
    SceneReader::reservePictures("mainScene.scnb", reserve);
    // The items, which are not in the file.
    loadSheet("mainpage_plist", "mainpage_texture");
    reserve.add(*TextureCache::shared().refer(resourceName("mainpage_texture")));
}

void KLVMainScene::initAllMenu() {
    loadSheet("mainpage_plist", "mainpage_texture");
    items = make<MainMenuItems>(*this);
    addChild(items, 0);
}

void KLVMainScene::onEnter() {
    Layer::onEnter();
    showAdBanner();
    if (states().getIsMusics())
        sound().playHomeBackground();
    fadeContactIn();
    scheduleUpdate(1);
    animateGem();
    application().setBgMusicVol(1);
    // The menu also enters when the help pops back to it, and must then take presses again.
    isLeaving = false;
    reserveWhatFollows();
}

void KLVMainScene::onExit() {
    // The pictures are held only while the menu is on stage. onEnter chooses them anew, as the
    // first play may be over by then.
    whatFollows.clear();
    Layer::onExit();
}

// The first press of a mode leads to the tutorial, every later one to a game.
void KLVMainScene::reserveWhatFollows() {
    whatFollows.clear();
    if (states().getIsFirstPlay()) {
        screens::reserveHelpPictures(whatFollows);
        return;
    }
    for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH})
        screens::reserveNewGamePictures(whatFollows, mode);
}

void KLVMainScene::animateGem() {
    gemSprite->stopAllActions();
    gemSprite->runAction(actions::repeatForever(actions::sequence({
        actions::moveTo(GEM_SWING_SECONDS, itemPosition("pos_main_sprite_gem")),
        actions::moveTo(GEM_SWING_SECONDS, itemPosition("pos_main_sprite_gem_end")),
    })));
}

void KLVMainScene::fadeContactIn() {
    isContactFadedIn = false;
    MenuItem& contact = items->getContact();
    contact.setEnabled(false);
    contact.setOpacity(0);
    // Stopping the old fade also drops its closing call. Otherwise a fade restarted after two
    // seconds would wake the item one second later, while still faint.
    contact.stopAllActions();
    contact.runAction(actions::sequence(
        {actions::fadeIn(CONTACT_FADE_SECONDS), actions::call([this] { showContactBtn(); })}));
}

void KLVMainScene::showContactBtn() {
    isContactFadedIn = true;
    wakeContact();
}

// A dialog that opened during the fade keeps the item dead until it closes.
void KLVMainScene::wakeContact() {
    const bool isUnderDialog =
        quitDialog || menuState == MENU_STATE_RESUME_POPUP || isUnderHighScoreView;
    if (isContactFadedIn && !isUnderDialog)
        items->getContact().setEnabled(true);
}

void KLVMainScene::update(float) {
    // isUnderHighScoreView lets this act once for each showing instead of on every tick.
    if (states().getIsShowHighScoreView() && !isUnderHighScoreView)
        highScoreViewShown();
    if (application().getIsWAB())
        items->showShopCart(application().goodsItemNumber);
}

void KLVMainScene::onBackKey() {
    playClick();
    // From the choice of modes, one press leads home and the next opens the quit dialog. The
    // settings and quit states fall through to the dialog too, so a press while it is open closes
    // it.
    if (menuState == MENU_STATE_CHOOSE)
        changeToHomeLayout();
    else if (menuState == MENU_STATE_RESUME_POPUP)
        btnMainMenuPressed(this);
    else
        toggleQuitDialog();
}

// The two layouts

void KLVMainScene::btnPlayPressed(Object*) {
    playClick();
    changeToChooseLayout();
}

void KLVMainScene::btnBackPressed(Object*) {
    playClick();
    changeToHomeLayout();
}

void KLVMainScene::changeToChooseLayout() {
    items->slideToChoice();
    menuState = MENU_STATE_CHOOSE;
}

void KLVMainScene::changeToHomeLayout() {
    items->slideToHome();
    menuState = MENU_STATE_HOME;
}

// Settings and links

void KLVMainScene::btnSettingPressed(Object*) {
    playClick();
    items->slideToggles();
    menuState = MENU_STATE_SETTING;
}

void KLVMainScene::btnSoundPressed(Object*) {
    playClick();
    states().setIsSounds(!states().getIsSounds());
    items->showSettings();
}

void KLVMainScene::btnMusicPressed(Object*) {
    playClick();
    states().setIsMusics(!states().getIsMusics());
    if (states().getIsMusics())
        sound().playHomeBackground();
    else
        sound().pauseSoundBackground();
    items->showSettings();
}

void KLVMainScene::btnRateUsPressed(Object*) {
    playClick();
    application().openRateUS();
}

void KLVMainScene::btnMorePressed(Object*) {
    playClick();
    application().openMoreGame();
}

void KLVMainScene::btnStorePressed(Object*) {
    playClick();
    application().buyChips(1);
}

void KLVMainScene::btnContactPressed(Object*) {
    playClick();
    application().showContactUs();
}

void KLVMainScene::btnShopCarPress(Object*) {
    playClick();
    application().openCoinCar();
}

// High scores

// The activity covers the game with its scoreboard and never reports its closing, so the menu
// does not wait for that.
void KLVMainScene::btnHighScroePressed(Object*) {
    playClick();
    fadeContactIn();
    application().showHeighScoreView();
    states().setIsShowHighScoreView(true);
    // Clears the flag in the same call, so the next update does not take the view for shown. The
    // contact item stays dead until the fade begun above has run its three seconds.
    highScoreViewDismissed();
}

void KLVMainScene::highScoreViewShown() {
    isUnderHighScoreView = true;
    RecommendLayer::detach();
    setHomeAndContactEnabled(false);
    highScoreObserver.observe(HIGH_SCORE_VIEW_DISMISSED, [this] { highScoreViewDismissed(); });
}

void KLVMainScene::highScoreViewDismissed() {
    highScoreObserver.stop();
    RecommendLayer::attachTo(*this);
    items->setHomeEnabled(true);
    isUnderHighScoreView = false;
    states().setIsShowHighScoreView(false);
    menuState = MENU_STATE_HOME;
    // Comes last because wakeContact reads both isUnderHighScoreView and menuState, and would
    // leave the item dead on their old values.
    wakeContact();
}

// The rate-us and quit dialogs

void KLVMainScene::showRateUsLayer() {
    auto* dialog = readSceneFile<KLVRateUsSceneLoader>("KLVRateUsScene", "rateusScene.scnb");
    // Without a dialog nothing would ever report a dismissal, so the home items must not be
    // disabled.
    if (!dialog)
        return;
    dialog->setDelegate(this);
    addChild(dialog, DIALOG_Z);
    items->setHomeEnabled(false);
}

void KLVMainScene::KLVRateUsSceneDismissed(Object*) {
    items->setHomeEnabled(true);
}

// An open dialog hears the same key press after the menu, and only reports its closing again.
void KLVMainScene::toggleQuitDialog() {
    if (quitDialog) {
        quitDialog->removeFromParent();
        quitLayerDidDissmiss(nullptr);
        return;
    }
    menuState = MENU_STATE_QUIT;
    quitDialog = make<QuitLayer>();
    quitDialog->setDelegate(this);
    // Cancels the shift that onNodeLoaded gave the whole menu: with an offset of 80, the menu
    // stands 80 higher and the dialog 80 lower within it.
    quitDialog->setPositionY(-ANDROID_POS_OFFSET_Y);
    addChild(quitDialog, QUIT_DIALOG_Z);
    setHomeAndContactEnabled(false);
}

bool KLVMainScene::quitLayerDidDissmiss(QuitLayer*) {
    // Can run twice for one closing, and then merely sets the same values again.
    setHomeAndContactEnabled(true);
    quitDialog = nullptr;
    return true;
}

void KLVMainScene::setHomeAndContactEnabled(bool enable) {
    items->setHomeEnabled(enable);
    items->getContact().setEnabled(enable);
}

// Into a game

void KLVMainScene::chooseMode(GAME_MODE mode) {
    if (isLeaving)
        return;
    playClick();
    states().setGameMode(mode);
    if (states().getIsFirstPlay()) {
        // Cleared first, so that the tutorial runs only once, however it ends.
        states().setIsFirstPlay(false);
        // If the help cannot be read, isLeaving stays false, and the next press, no longer a first
        // play, goes on to the popup or a game.
        isLeaving = pushHelp(/*tutorial=*/true);
    } else if (hasSavedGame()) {
        // isLeaving stays false here, since the player may still go back; the popup has
        // isPopupAnswered as its own guard.
        showGameChoseLayer();
    } else {
        startGame();
        isLeaving = true;
    }
}

void KLVMainScene::btnHelpPressed(Object*) {
    if (isLeaving)
        return;
    playClick();
    isLeaving = pushHelp(/*tutorial=*/false);
}

void KLVMainScene::showGameChoseLayer() {
    // Going back from the popup drops it, so the next opening builds a new one.
    if (!resumePopup)
        resumePopup = makeResumePopup();
    isPopupAnswered = false;
    addChild(resumePopup, DIALOG_Z);
    setChoiceAndContactEnabled(false);
    menuState = MENU_STATE_RESUME_POPUP;
}

Layer* KLVMainScene::makeResumePopup() {
    Sprite* background = spriteFor("main_bg_popup");
    background->setPosition(POPUP_CENTRE);
    auto* popup = make<Layer>();
    popup->addChild(background);
    popup->addChild(make<Menu>(std::vector{
        makeMenuButton("main_btn_newgame", POPUP_NEW_GAME,
                       handlerOf(this, &KLVMainScene::btnNewGamePressed)),
        makeMenuButton("main_btn_resume", POPUP_RESUME,
                       handlerOf(this, &KLVMainScene::btnResumeGamePressed)),
        makeMenuButton("main_btn_back", POPUP_BACK,
                       handlerOf(this, &KLVMainScene::btnMainMenuPressed)),
    }));
    return popup;
}

void KLVMainScene::btnNewGamePressed(Object*) {
    startFromPopup(/*newGame=*/true);
}

void KLVMainScene::btnResumeGamePressed(Object*) {
    startFromPopup(/*newGame=*/false);
}

// A play scene continues the saved game of its mode whenever it finds one.
void KLVMainScene::startFromPopup(bool newGame) {
    // Only the first answer counts. If New Game and Resume are both tapped before the scene
    // changes, the second tap does nothing.
    if (std::exchange(isPopupAnswered, true))
        return;
    playClick();
    // Must happen before the game is made, which would otherwise continue the old save.
    if (newGame)
        clearSavedGame();
    startGame();
    isLeaving = true;
    // The items come alive again, but isLeaving still turns away the modes and the help.
    setChoiceAndContactEnabled(true);
}

void KLVMainScene::btnMainMenuPressed(Object*) {
    // Both the popup's own button and the back key end here. The member is emptied as the popup
    // goes, so no pointer to a removed layer remains.
    if (resumePopup)
        std::exchange(resumePopup, nullptr)->removeFromParent();
    isPopupAnswered = false;
    setChoiceAndContactEnabled(true);
    menuState = MENU_STATE_CHOOSE;
}

void KLVMainScene::setChoiceAndContactEnabled(bool enable) {
    items->setChoiceEnabled(enable);
    items->getContact().setEnabled(enable);
}

} // namespace kelvora
