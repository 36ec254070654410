#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/StringMap.h"
#include "engine/render/Image.h"

#include <functional>
#include <string_view>

namespace kelvora {

/// A picture for the GL, uploaded when it is first drawn and again whenever it was given back.
class Texture : public Object {
public:
    using Source = std::function<std::optional<Image>()>;

    explicit Texture(Source source);
    ~Texture() override;

    /// Fetches the pixels now, to learn their size; false when there are none.
    bool load();
    /// In pixels; zero until the texture has been loaded.
    Size getPixelSize() const { return pixelSize; }

    /// The same picture at half the size, which small windows draw from instead; or null.
    Texture* getHalf() const { return half; }
    void setHalf(Texture* texture) { half = texture; }

    // For the renderer.
    /// Uploads the texture if need be; false when it has no pixels.
    bool prepare();
    unsigned getName() const { return name; }
    bool isOpaque() const { return opaque; }
    /// Counts a drawn frame, and gives back the textures that have not been drawn for a long time.
    static void endFrame();
    /// Gives back every texture that the last frame did not draw.
    static void unloadUnused();
    static void unloadAll();
    /// After the loss of the GL context, when the names mean nothing any more.
    static void forgetAll();

private:
    void unload();

    Source source;
    Ref<Texture> half;
    std::optional<Image> waiting; // loaded, not yet uploaded
    Size pixelSize;
    unsigned name = 0;
    int idleFrames = 0;
    bool opaque = false;
    bool failed = false;
};

/// One texture for each picture file.
class TextureCache {
public:
    static TextureCache& shared();

    /// The texture of a file of the package or an absolute path, which is not read until drawn.
    Texture* refer(std::string_view fileName);
    /// The same, read at once: null, with a log line, when the file is no picture.
    Texture* load(std::string_view fileName);

    /// Forgets the textures that nobody else holds.
    void dropUnreferenced();

private:
    StringMap<Ref<Texture>> textures;
};

} // namespace kelvora
