/*
 * Drops the pause panel in, switches sounds and music, and either slides the panel out again or
 * leaves for the main menu. The shown flag ties this together: it is set when the drop-in ends and
 * cleared as soon as Play is pressed. The delegate hears of the closing only after the slide, just
 * before the dialog leaves its parent.
 */
#include "Classes/dialogs/KLVPauseScene.h"

#include "Classes/core/Services.h"
#include "Classes/dialogs/Panels.h"
#include "Classes/promo/RecommendLayer.h"

namespace kelvora {
namespace {

/// The closing slide ends this far short of a whole window.
constexpr float CLOSING_SHORTFALL = 100;

} // namespace

KLVPauseScene::KLVPauseScene() : SceneFileBindings("KLVPauseScene") {
    bindMembers({
        {"contentLayer", contentLayer, 54},
        {"btnSounds", btnSounds, 55},
        {"btnMusic", btnMusic, 56},
        {"imgBg", imgBg, 57},
    });
    bindButtons({
        {"btnPlayPressed", handlerOf(this, &KLVPauseScene::btnPlayPressed)},
        {"btnMenuPressed", handlerOf(this, &KLVPauseScene::btnMenuPressed)},
        {"btnSoundsPressed", handlerOf(this, &KLVPauseScene::btnSoundsPressed)},
        {"btnMusicPressed", handlerOf(this, &KLVPauseScene::btnMusicPressed)},
    });
}

void KLVPauseScene::onNodeLoaded() {
    contentLayer->runAction(
        actions::sequence({prepareDropIn(*contentLayer), actions::call([this] { popupShow(); })}));
    showSettings();
    Menu::setItemsAnswerWhile(*contentLayer, [this] { return shown; });
    RecommendLayer* banner = RecommendLayer::attachTo(*this);
    states().setIsPlayingMusics(false);
    setBackKeyEnabled(true);
    hangFromTop(*imgBg, halfTallOffset());
    banner->setPositionY(halfTallOffset());
}

void KLVPauseScene::showSettings() {
    // The selected look stands for off, so each item shows the opposite of its setting.
    btnMusic->setSelected(!states().getIsMusics());
    btnSounds->setSelected(!states().getIsSounds());
}

void KLVPauseScene::btnPlayPressed(Object*) {
    // The Back key calls this directly and not through a menu item, so the flag has to be checked
    // here as well.
    if (!shown)
        return;
    playClick();
    contentLayer->runAction(actions::sequence({
        actions::moveTo(PANEL_SLIDE_SECONDS, {0, winSize().height - CLOSING_SHORTFALL}),
        actions::call([this] { callbackRemoveFromParent(); }),
    }));
    // Cleared while the panel is still sliding, so that a second press cannot start another slide
    // and dismiss the dialog twice.
    shown = false;
    states().setIsPlayingMusics(true);
}

void KLVPauseScene::btnMenuPressed(Object*) {
    if (!shown)
        return;
    RecommendLayer::detach();
    leaveForMainMenu();
}

void KLVPauseScene::btnSoundsPressed(Object*) {
    if (shown) {
        playClick();
        states().setIsSounds(!states().getIsSounds());
    }
    showSettings();
}

// Only the setting changes: the play scene starts the music, or not, when the dialog has closed.
void KLVPauseScene::btnMusicPressed(Object*) {
    if (shown) {
        playClick();
        states().setIsMusics(!states().getIsMusics());
    }
    // Even a press that is ignored has put the item back to its normal look.
    showSettings();
}

void KLVPauseScene::callbackRemoveFromParent() {
    if (delegate)
        delegate->KLVPauseSceneDismissed(this);
    removeFromParent(CleanUp::no);
}

} // namespace kelvora
