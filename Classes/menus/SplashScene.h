#pragma once

#include "engine/scene/Layer.h"

namespace kelvora {

/// The first screen of a run: a picture for one second.
class SplashScene : public Layer {
public:
    static Scene* scene();
    static SplashScene* create() { return make<SplashScene>(); }
    SplashScene();

    void update(float dt) override { runMain(dt); }

private:
    void runMain(float /*dt*/) { gotoGameScene(); }
    void gotoGameScene();
};

} // namespace kelvora
