/*
 * Waits until the timer runs out or the ad fails to load, then adds the main menu as a child of
 * this layer.
 */
#include "Classes/menus/RootScene.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"

namespace kelvora {

Scene* RootScene::scene() {
    return sceneWith(create());
}

RootScene::RootScene() {
    scheduleUpdate();
    screens::reserveMainMenuPictures(menuPictures);
}

void RootScene::update(float dt) {
    if (!isHoldOver(dt))
        return;
    // Stopped first, so the menu is added only once.
    unscheduleUpdate();
    loadNextScene();
}

bool RootScene::isHoldOver(float dt) {
    const bool timeUp = holdTimer.run(dt);
    if (waitingForInterstitial)
        return !application().isInterAdShowed();
    return timeUp || application().isInterLoadFail();
}

void RootScene::loadNextScene() {
    addChild(screens::makeMainMenu(), 0);
    // Released only after the menu is built, which can thus use the decoded pictures.
    menuPictures.clear();
}

} // namespace kelvora
