/*
 * Gives callers the game's screens and dialogs as plain nodes, so that they need not know the
 * concrete scene classes. What comes from a scene file is set up only if reading it yielded a
 * node, and otherwise null is returned; the game layer and the ask-for-help dialog are created in
 * code and set up directly. The prefetch and reserve functions get a screen's pictures ready ahead
 * of its showing.
 */
#include "Classes/core/Screens.h"

#include "Classes/action/KLVPlayActionScene.h"
#include "Classes/core/GameDelegates.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/help/KLVHelpScene.h"
#include "Classes/menus/KLVMainScene.h"
#include "Classes/menus/SplashScene.h"
#include "Classes/play/PlayScreen.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"

namespace kelvora::screens {

Node* makeSplash() {
    return SplashScene::scene();
}

Node* makeMainMenu() {
    return readSceneFile<KLVMainSceneLoader>("KLVMainScene", "mainScene.scnb");
}

Node* makeHelp(bool tutorial) {
    auto* help = readSceneFile<KLVHelpSceneLoader>("KLVHelpScene", "helpScene.scnb");
    if (help)
        help->setIsFirstRun(tutorial);
    return help;
}

Node* makeGame(bool replay) {
    PlayScene* game = nullptr;
    // Each game mode other than time rush gets the action scene.
    if (states().getGameMode() == GAME_MODE_TIME_RUSH)
        game = KLVPlayTimeRushScene::create();
    else
        game = KLVPlayActionScene::create();
    // Set before the wrapping, because the caller receives the scene around the layer and not the
    // layer itself.
    game->setIsReplay(replay);
    return sceneWith(game);
}

Node* makePauseDialog(KLVPauseSceneDelegate* delegate) {
    auto* dialog = readSceneFile<KLVPauseSceneLoader>("KLVPauseScene", "pauseScene.scnb");
    if (dialog)
        dialog->setDelegate(delegate);
    return dialog;
}

Node* makeAskForHelpDialog(KLVAskForHelpDelegate* delegate) {
    KLVAskForHelp* dialog = KLVAskForHelp::create();
    dialog->setDelegate(delegate);
    return dialog;
}

int askForHelpResult(Object* dialog) {
    // The cast gives null for a null pointer as well as for another kind of object, and both count
    // as No.
    const auto* asked = dynamic_cast<KLVAskForHelp*>(dialog);
    return asked ? asked->getDlgResult() : DLG_RESULT_NO;
}

Node* makeGameOverLayer(ScoreEntry entry) {
    auto* layer = readSceneFile<KLVGameOverSceneLoader>("KLVGameOverScene", "gameoverScene.scnb");
    if (layer)
        layer->setScoreEntry(std::move(entry));
    return layer;
}

void prefetchGameOverPictures() {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSheet("game_over.plist");
    for (Texture* texture : cache.getTextures("game_over.plist"))
        texture->prefetch();
    // The medal is looked up by its frame name, apart from the sheet above, and is skipped if
    // there is no such frame.
    if (const SpriteFrame* medal = frameFor("play_item_newrecord_big"))
        medal->texture->prefetch();
}

void reserveMainMenuPictures(PictureReserve& reserve) {
    KLVMainScene::reserveFirstPictures(reserve);
}

void reserveHelpPictures(PictureReserve& reserve) {
    KLVHelpScene::reserveFirstPictures(reserve);
}

void reserveNewGamePictures(PictureReserve& reserve, GAME_MODE mode) {
    PlayScreen::reserveFirstPictures(reserve, mode == GAME_MODE_TIME_RUSH
                                                  ? KLVPlayTimeRushScene::DESK_PICTURE
                                                  : KLVPlayActionScene::FIRST_DESK_PICTURE);
}

} // namespace kelvora::screens
