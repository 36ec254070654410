#pragma once

#include "Classes/pieces/JewelTypes.h"
#include "engine/scene/Sprite.h"

namespace kelvora {

/// The looping flames on a fire jewel.
class FireSprite : public Sprite {
public:
    explicit FireSprite(jewels_type firstType) { changeTexture(firstType); }

    /// Shows another type's first flame. Flames that have already been started keep their frames.
    void changeTexture(jewels_type newType);
    void startFireAction();
    void stopFireAction();

private:
    jewels_type type = jewels_empty;
    Ref<Action> flames;
};

} // namespace kelvora
