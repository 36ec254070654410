#pragma once

#include "engine/Engine.h"

namespace kelvora {

/// The splash picture with a progress bar, over the empty screen with which the game begins. A
/// phone shows an ad there.
class LoadingCover : public Node {
public:
    LoadingCover();
};

} // namespace kelvora
