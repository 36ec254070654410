#pragma once

#include "Classes/pieces/JewelTypes.h"
#include "engine/scene/Sprite.h"

namespace kelvora {

/// The looping flames on a fire jewel.
class FireSprite : public Sprite {
public:
    explicit FireSprite(jewels_type type);

    void startFireAction();
    void stopFireAction();

private:
    jewels_type type;
    Ref<Action> flames;
};

} // namespace kelvora
