/*
 * Binds the dialog's members and buttons to its scene file, and brings both answers together in
 * close(). Agreeing also records the rating and calls openRateUS() before that.
 */
#include "Classes/menus/KLVRateUsScene.h"

#include "Classes/core/Services.h"

namespace kelvora {

KLVRateUsScene::KLVRateUsScene() : SceneFileBindings("KLVRateUsScene") {
    bindMembers({
        {"m_bgImage", background, __LINE__},
        {"m_btnGoItem", goItem, __LINE__},
        {"m_btnCancelItem", cancelItem, __LINE__},
    });
    bindButtons({
        {"btnGoPressed", handlerOf(this, &KLVRateUsScene::btnGoPressed)},
        {"btnCancelPressed", handlerOf(this, &KLVRateUsScene::btnCancelPressed)},
    });
}

void KLVRateUsScene::btnGoPressed(Object*) {
    playClick();
    states().setIsRateus(true);
    application().openRateUS();
    close();
}

void KLVRateUsScene::btnCancelPressed(Object*) {
    playClick();
    close();
}

void KLVRateUsScene::close() {
    // The delegate is told while the dialog is still in its parent. Removal comes last, and
    // nothing here uses the dialog after it.
    if (delegate)
        delegate->KLVRateUsSceneDismissed(this);
    removeFromParent();
}

} // namespace kelvora
