/*
 * Shows a centred picture until the first scheduled tick, which replaces this scene with
 * RootScene.
 */
#include "Classes/menus/SplashScene.h"

#include "Classes/core/Services.h"
#include "Classes/menus/RootScene.h"

namespace kelvora {
namespace {

constexpr float SPLASH_SECONDS = 1;

} // namespace

Scene* SplashScene::scene() {
    return sceneWith(create());
}

SplashScene::SplashScene() {
    Sprite* picture = Sprite::fromFile("splash.png");
    picture->setPosition(winSize().centre());
    addChild(picture);
    scheduleUpdate(SPLASH_SECONDS);
}

void SplashScene::gotoGameScene() {
    // The tick would otherwise repeat, and could ask for a second replacement.
    unscheduleUpdate();
    Director::shared().replaceScene(RootScene::scene());
}

} // namespace kelvora
