#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/StringMap.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"

#include <functional>
#include <string_view>

namespace kelvora {

/// A picture for the GL, uploaded when it is first drawn and again whenever it was given back.
class Texture : public Object {
public:
    using Source = std::function<std::optional<Image>()>;

    /// Pixels made on the engine's thread, such as a label's.
    explicit Texture(Source source);
    /// A picture file, which may be decoded ahead of need on the decoder's thread. A picture with
    /// a side longer than the largest is refused like a file that is no picture.
    explicit Texture(const std::filesystem::path& file, int largestSide = Image::MAX_SIDE);
    ~Texture() override;

    /// Has the picture that the view draws, this one or its half, decoded on the decoder's thread
    /// unless its pixels are here or on their way. When they are ready, the end of a frame uploads
    /// them; each frame uploads one at most. Does nothing for pixels that are not read from a file.
    void prefetch();
    /// A kept texture is not given back while out of view. Each keep wants a release, which
    /// takes effect at the end of the next frame drawn: a screen that follows another finds what
    /// that one kept for it, until it has drawn its first frame.
    void keep() { ++keepers; }
    void release();
    /// Gives the GL texture back now, and its half's, unless kept; drawn again, a picture is
    /// uploaded anew.
    void giveBack();

    /// Fetches the pixels now, to learn their size; false when there are none.
    bool load();
    /// Whether load() would neither wait nor decode: the pixels, or the news that there are none,
    /// are here or ready on the decoder's thread.
    bool isLoadReady() const;
    /// Whether the last load found no picture.
    bool hasFailed() const { return failed; }
    /// In pixels; zero until the texture has been loaded.
    Size getPixelSize() const { return pixelSize; }

    /// The same picture at half the size, which small windows draw from instead; or null.
    Texture* getHalf() const { return half; }
    void setHalf(Texture* texture) { half = texture; }
    /// What is drawn at this density: the half, if there is one, where the full size would be
    /// wasted.
    Texture& forDensity(float pixelsPerPoint);

    // For the renderer.
    /// Uploads the texture if need be; false when it has no pixels.
    bool prepare();
    unsigned getName() const { return name; }
    bool isOpaque() const { return opaque; }
    /// Counts a drawn frame, gives back the textures that have not been drawn for a long time, and
    /// uploads a prefetched one.
    static void endFrame();
    /// Whether a picture asked for ahead of need is still being decoded, or waits for its upload.
    static bool isPrefetching();
    /// Gives back every texture that the last frame did not draw.
    static void unloadUnused();
    /// The same at the end of the next frame drawn, which is the first of a new scene: what the
    /// old one drew and the new one does not goes at once, rather than ten seconds later beside
    /// the new scene's.
    static void unloadUnusedAfterNextFrame();
    static void unloadAll();
    /// After the loss of the GL context, when the names mean nothing any more.
    static void forgetAll();

private:
    static void takeReleases();
    bool receive(std::optional<Image> pixels, bool isOpaque);
    void unload();

    Source source;
    std::filesystem::path file; // empty for made pixels
    int largestSide = Image::MAX_SIDE;
    std::shared_ptr<PictureDecoder::Request> request;
    Ref<Texture> half;
    std::optional<Image> waiting; // loaded, not yet uploaded
    Size pixelSize;
    unsigned name = 0;
    int idleFrames = 0;
    int keepers = 0;
    bool opaque = false;
    bool failed = false;
};

/// One texture for each picture file.
class TextureCache {
public:
    static TextureCache& shared();

    /// The texture of a file of the package or an absolute path, which is not read until drawn.
    /// The largest side is the one of the texture's first reference.
    Texture* refer(std::string_view fileName, int largestSide = Image::MAX_SIDE);
    /// The same, read at once: null, with a log line, when the file is no picture.
    Texture* load(std::string_view fileName, int largestSide = Image::MAX_SIDE);

    /// Forgets the textures that nobody else holds.
    void dropUnreferenced();

private:
    StringMap<Ref<Texture>> textures;
};

/// Pictures that are certain to be drawn soon, such as those of a scene's dialogs: prefetched, and
/// kept while the reserve lasts.
class PictureReserve {
public:
    PictureReserve() = default;
    PictureReserve(const PictureReserve&) = delete;
    PictureReserve& operator=(const PictureReserve&) = delete;
    ~PictureReserve();

    /// Whichever of the texture and its half the view draws from; once.
    void add(Texture& texture);
    /// Lets go of them all.
    void clear();

private:
    std::vector<Ref<Texture>> textures;
};

} // namespace kelvora
