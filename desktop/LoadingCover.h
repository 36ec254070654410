#pragma once

#include "engine/Engine.h"

namespace kelvora {

/// The splash picture with a progress bar, over the empty screen with which the game begins. A
/// phone shows an ad there.
class LoadingCover : public Node {
public:
    LoadingCover();

    /// Has the splash picture, which the launch shows first, decoded on the decoder's thread.
    static void prefetch();
};

} // namespace kelvora
