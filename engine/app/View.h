#pragma once

#include "engine/base/Geometry.h"

namespace kelvora {

/// The drawing surface, and the one place where its pixels and the design's points meet. The
/// design size is scaled to fit the frame with its proportions kept, and centred in it.
class View {
public:
    static View& shared();

    /// The surface's size in pixels. The host sets it again whenever the window is resized.
    void setFrameSize(Size pixels) { frame = pixels; }
    Size getFrameSize() const { return frame; }

    void setDesignSize(Size points) { design = points; }
    Size getDesignSize() const { return design; }

    float getPixelsPerPoint() const;
    /// The whole pixels that the design covers, from the frame's lower left corner.
    Rect getViewport() const;

    /// From a pixel counted from the frame's upper left corner, as pointers report it.
    Point toDesign(Point pixel) const;
    /// The whole pixels that a design rectangle covers, from the frame's lower left corner.
    Rect toPixels(const Rect& points) const;

private:
    Size frame;
    Size design;
};

} // namespace kelvora
