#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace kelvora {

/// A node that shows a picture, anchored at its centre unless told otherwise.
class Sprite : public Node {
public:
    Sprite();

    // Never null: a missing picture is logged and gives an empty sprite (see hasPicture).
    static Sprite* fromFrame(std::string_view frameName);
    static Sprite* fromFile(std::string_view fileName);
    static Sprite* fromTexture(Texture* texture);

    bool hasPicture() const { return frame != nullptr; }

    /// Shows a frame of the cache and takes its size. A missing frame is logged, changes nothing
    /// and answers false.
    bool showFrame(std::string_view frameName);
    /// Null is ignored.
    void setFrame(SpriteFrame* newFrame);
    SpriteFrame* getFrame() const { return frame; }
    /// Shows the whole of another loaded texture at the size that the sprite has.
    void setTexture(Texture* texture);

    /// The part of its picture that the sprite shows, in points from the picture's upper left
    /// corner. Setting it gives the sprite that size, until the next frame is shown.
    Rect getTextureRect() const { return shown; }
    void setTextureRect(const Rect& part);

    bool isFlippedX() const { return flipped; }
    /// Mirrors the picture, not the children.
    void setFlippedX(bool flip) { flipped = flip; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Ref<SpriteFrame> frame;
    Rect shown;
    bool flipped = false;
};

/// Has the pictures that the sprites of a tree show decoded ahead of its first frame, and kept.
void reservePicturesOf(const Node& tree, PictureReserve& reserve);

/// A batch only groups: the renderer joins consecutive quads of one texture by itself, so its
/// descendants may come from any sheet.
using SpriteBatch = Node;

} // namespace kelvora
