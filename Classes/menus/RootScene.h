#pragma once

#include "Classes/core/TimeContrl.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

namespace kelvora {

/// Stays empty while the activity covers it with its start-up ad, and then holds the main menu.
class RootScene : public Layer {
public:
    static Scene* scene();
    static RootScene* create() { return make<RootScene>(); }
    RootScene();

    void update(float dt) override;

private:
    static constexpr float HOLD_SECONDS = 6;

    bool isHoldOver(float dt);
    void loadNextScene();

    /// The menu's, decoded during the hold and kept until the menu shows.
    PictureReserve menuPictures;
    /// Never set on this platform, whose activity does not report its ad.
    bool waitingForInterstitial = false;
    TimeContrl holdTimer{HOLD_SECONDS};
};

} // namespace kelvora
