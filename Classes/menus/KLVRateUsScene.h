#pragma once

#include "Classes/core/SceneFileBindings.h"

namespace kelvora {

class KLVRateUsSceneDelegate {
public:
    /// The dialog removes itself right after this call.
    virtual void KLVRateUsSceneDismissed(Object* /*sender*/) {}

protected:
    ~KLVRateUsSceneDelegate() = default;
};

/// Asks the player to rate the game. The root of "rateusScene.scnb".
class KLVRateUsScene : public Layer, public SceneFileBindings {
public:
    KLVRateUsScene();

    KLVRateUsSceneDelegate* getDelegate() const { return delegate; }
    void setDelegate(KLVRateUsSceneDelegate* newDelegate) { delegate = newDelegate; }

    void btnGoPressed(Object* sender);
    void btnCancelPressed(Object* sender);

private:
    void close();

    Ref<Sprite> background;
    Ref<MenuItem> goItem;
    Ref<MenuItem> cancelItem;
    KLVRateUsSceneDelegate* delegate = nullptr;
};

using KLVRateUsSceneLoader = LayerLoader<KLVRateUsScene>;

} // namespace kelvora
