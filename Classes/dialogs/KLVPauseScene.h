#pragma once

#include "Classes/core/GameDelegates.h"
#include "Classes/core/SceneFileBindings.h"

namespace kelvora {

/// The dialog of a paused game, and the root of "pauseScene.scnb". Its buttons answer only from
/// the end of its drop-in until Play, and take no press before or after.
class KLVPauseScene : public Layer, public SceneFileBindings {
public:
    KLVPauseScene();

    KLVPauseSceneDelegate* getDelegate() const { return delegate; }
    void setDelegate(KLVPauseSceneDelegate* newDelegate) { delegate = newDelegate; }

    void btnPlayPressed(Object* sender);
    void btnMenuPressed(Object* sender);
    void btnSoundsPressed(Object* sender);
    void btnMusicPressed(Object* sender);
    void onBackKey() override { btnPlayPressed(this); }

private:
    void onNodeLoaded() override;
    void showSettings();
    void popupShow() { shown = true; }
    void callbackRemoveFromParent();

    Ref<Sprite> imgBg;
    Ref<Layer> contentLayer;
    Ref<MenuItem> btnSounds;
    Ref<MenuItem> btnMusic;
    bool shown = false;
    KLVPauseSceneDelegate* delegate = nullptr;
};

using KLVPauseSceneLoader = LayerLoader<KLVPauseScene>;

} // namespace kelvora
