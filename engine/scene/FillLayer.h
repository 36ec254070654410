#pragma once

#include "engine/scene/Layer.h"

namespace kelvora {

/// A layer filled with its colour.
class FillLayer : public Layer {
protected:
    void draw(Renderer& renderer, const DrawState& state) override;
};

} // namespace kelvora
