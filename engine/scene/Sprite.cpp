/*
 * Shows a part of a sprite frame as a single quad. Each way of choosing a picture ends in
 * setFrame(), which resets the shown part to the whole picture and so also the content size.
 * draw() cuts that part down to what the texture really stores, because a frame may leave its
 * margins out.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

namespace kelvora {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::fromFrame(std::string_view frameName) {
    auto* sprite = make<Sprite>();
    sprite->showFrame(frameName);
    return sprite;
}

Sprite* Sprite::fromFile(std::string_view fileName) {
    return fromTexture(TextureCache::shared().load(fileName));
}

Sprite* Sprite::fromTexture(Texture* texture) {
    auto* sprite = make<Sprite>();
    if (texture)
        sprite->setFrame(makeRef<SpriteFrame>(texture));
    return sprite;
}

bool Sprite::showFrame(std::string_view frameName) {
    SpriteFrame* found = SpriteFrameCache::shared().getFrame(frameName);
    // A null is ignored by setFrame(), so the former picture stays.
    setFrame(found);
    return found != nullptr;
}

void Sprite::setFrame(SpriteFrame* newFrame) {
    if (!newFrame)
        return;
    frame = newFrame;
    setTextureRect({0, 0, frame->size.width, frame->size.height});
}

void Sprite::setTexture(Texture* texture) {
    if (!texture)
        return;
    const Size pixels = texture->getPixelSize();
    // A sprite without a frame has no size to keep and takes the texture's own. Otherwise the
    // whole texture is stretched over the present size.
    const Size size = frame ? getContentSize() : pixels;
    setFrame(makeRef<SpriteFrame>(texture, Rect{0, 0, pixels.width, pixels.height},
                                  Rect{0, 0, size.width, size.height}, size));
}

void Sprite::setTextureRect(const Rect& part) {
    shown = part;
    setContentSize(part.size());
}

void reservePicturesOf(const Node& tree, PictureReserve& reserve) {
    // A sprite without a picture is passed over, but its children are still visited.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&tree); sprite && sprite->hasPicture())
        reserve.add(*sprite->getFrame()->texture);
    for (const Ref<Node>& child : tree.getChildren())
        reservePicturesOf(*child, reserve);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame)
        return;
    // In the picture's points, from its lower left corner.
    const Rect wanted{shown.x, frame->size.height - shown.maxY(), shown.width, shown.height};
    const Rect& stored = frame->box;
    const Rect part = wanted.intersection(stored);
    if (part.isEmpty())
        return;

    // Pixels per point. The part is not empty, so neither is the stored box, and these divisions
    // are never by zero.
    const float across = frame->pixels.width / stored.width;
    const float down = frame->pixels.height / stored.height;
    // Points count upwards and pixel rows downwards, so the rows to skip are measured from the top
    // edges: 50 stored, 40 shown and 2 pixels per point skip 20 rows.
    Rect source{frame->pixels.x + (part.x - stored.x) * across,
                frame->pixels.y + (stored.maxY() - part.maxY()) * down, part.width * across,
                part.height * down};
    Rect box{part.x - wanted.x, part.y - wanted.y, part.width, part.height};
    if (flipped) {
        // Mirrored within the whole shown part, margins included: in a width of 100, a box from 10
        // to 40 moves to 60. The negative source width makes the picture read from right to left.
        box.x = wanted.width - box.maxX();
        source = {source.maxX(), source.y, -source.width, source.height};
    }
    renderer.drawQuad(state, *frame->texture, source, box, toRgba(getColour()));
}

} // namespace kelvora
