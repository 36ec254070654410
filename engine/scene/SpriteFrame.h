#pragma once

#include "engine/render/Texture.h"

#include <vector>

namespace kelvora {

/// One picture within a texture.
class SpriteFrame : public Object {
public:
    /// The whole of a loaded texture, a pixel to a point.
    explicit SpriteFrame(Texture* whole);
    SpriteFrame(Texture* texture, Rect pixels, Rect box, Size size);

    const Ref<Texture> texture;
    /// What is stored of the picture, from the texture's upper left corner.
    const Rect pixels;
    /// Where that lies within the picture, in points from its lower left corner.
    const Rect box;
    /// The picture's size in points, transparent margins included.
    const Size size;
};

/// The frames of a sheet's property list by name, or none, with a log line, when it is damaged.
/// Without a texture's name the list's own is taken.
StringMap<Ref<SpriteFrame>> readSheet(std::string_view listFile, std::string_view textureFile = {});

/// The frames of every sheet that has been loaded.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    /// Loading a sheet again does nothing. Its texture is read when it is first drawn.
    void addSheet(std::string_view listFile, std::string_view textureFile = {});

    /// Null, with a log line, when there is no such frame.
    SpriteFrame* getFrame(std::string_view name) const;
    bool hasFrame(std::string_view name) const { return frames.contains(name); }
    /// The textures of a loaded sheet's frames, each once; none for a sheet not loaded.
    std::vector<Texture*> getTextures(std::string_view listFile) const;

    void clear();

private:
    StringMap<Ref<SpriteFrame>> frames;
    StringMap<std::vector<Texture*>> sheets; // held by their frames
};

} // namespace kelvora
