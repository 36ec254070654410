#pragma once

#include "engine/scene/Node.h"

namespace kelvora {

/// Whether a point of the window lies on a promotion picture at its unscaled size. The band that
/// its enlargement adds opens no link.
inline bool hitsUnscaled(const Node& picture, Point location) {
    return Rect::around(picture.getPosition(), picture.getContentSize())
        .contains(picture.getParent()->toLocal(location));
}

} // namespace kelvora
