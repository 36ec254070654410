#pragma once

#include "Classes/pieces/JewelTypes.h"
#include "engine/scene/Sprite.h"

namespace kelvora {

/// The flash of the idle shine. It plays once and hides; its piece steps and removes it.
class MaskSprite : public Sprite {
public:
    explicit MaskSprite(jewels_type type) { changeTexture(type); }

    /// Takes that type's flash, and plays it unless the overlay is hidden.
    void changeTexture(jewels_type type);

    void update(float dt) override;

private:
    Ref<Action> flash;
    bool played = false;
};

} // namespace kelvora
