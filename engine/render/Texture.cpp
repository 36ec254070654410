/*
 * Brings pictures from their sources to the GL and deletes the GL textures that go unused. Pixels
 * come from a decoder's request or from the source function, wait in memory, and get a GL name in
 * prepare; after unload the same object can load again. Every texture stands in one list, which
 * endFrame walks to count idle frames, unload what has been idle too long and upload one
 * prefetched picture. Textures with keepers are spared by the idle checks, but not by unloadAll.
 */
#include "engine/render/Texture.h"

#include "engine/app/View.h"
#include "engine/files/Files.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace kelvora {
namespace {

// Ten seconds. It keeps the backgrounds of a long game from piling up.
constexpr int IDLE_FRAMES_BEFORE_UNLOAD = 600;
// In pixels to a point. From here on a halved texture would look soft.
constexpr float HALVES_BELOW = 1.1f;

// Plain pointers, owning nothing: the constructor adds them and the destructor takes them out.
auto& allTextures = *new std::vector<Texture*>;
// Let go of by their reserves, and kept to the end of the frame.
auto& releasedThisFrame = *new std::vector<Ref<Texture>>;
bool unloadsUnusedAfterThisFrame = false;

GLuint upload(const Image& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // There are no mipmaps, which the default filter would require, and OpenGL ES 2.0 samples
    // sizes that are not powers of two only with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return name;
}

} // namespace

Texture::Texture(Source source) : source(std::move(source)) {
    allTextures.push_back(this);
}

Texture::Texture(const std::filesystem::path& file, int largestSide)
    : Texture([file, largestSide] { return Image::read(file, largestSide); }) {
    // Kept beside the source because prefetch hands them to the decoder. A texture made from a
    // source alone has no file and is not prefetched.
    this->file = file;
    this->largestSide = largestSide;
}

Texture::~Texture() {
    if (request)
        request->drop();
    unload();
    std::erase(allTextures, this);
}

Texture& Texture::forDensity(float pixelsPerPoint) {
    // At 1 pixel to a point the half is drawn if there is one, at 2 the full texture.
    return half && pixelsPerPoint < HALVES_BELOW ? *half : *this;
}

void Texture::prefetch() {
    if (Texture& drawn = forDensity(View::shared().getPixelsPerPoint()); &drawn != this)
        return drawn.prefetch();
    if (name == 0 && !waiting && !request && !failed && !file.empty())
        request = PictureDecoder::shared().request(file, largestSide);
}

bool Texture::load() {
    if (name != 0 || waiting)
        return true;
    if (request) {
        // The request is cleared first, so that the texture can be prefetched again after an
        // unload. Taking it may wait for the decoder or decode here.
        DecodedPicture decoded = std::exchange(request, nullptr)->take();
        if (!decoded.image)
            Image::logUnreadable(file, decoded.fault);
        return receive(std::move(decoded.image), decoded.opaque);
    }
    std::optional<Image> pixels = source();
    const bool isOpaque = pixels && pixels->premultiply();
    return receive(std::move(pixels), isOpaque);
}

bool Texture::isLoadReady() const {
    return name != 0 || waiting || failed || (request && request->isReady());
}

bool Texture::receive(std::optional<Image> pixels, bool isOpaque) {
    waiting = std::move(pixels);
    // Stops prepare and prefetch from trying a broken picture again on every frame.
    failed = !waiting;
    if (failed)
        return false;
    opaque = isOpaque;
    pixelSize = {static_cast<float>(waiting->width), static_cast<float>(waiting->height)};
    return true;
}

bool Texture::prepare() {
    idleFrames = 0;
    // With no name yet, a successful load means that pixels are waiting. The exchange frees them
    // once they are uploaded.
    if (name == 0 && !failed && load())
        name = upload(*std::exchange(waiting, std::nullopt));
    return name != 0;
}

void Texture::giveBack() {
    for (Texture* texture : {this, half.get()}) {
        if (texture && texture->keepers == 0)
            texture->unload();
    }
}

void Texture::unload() {
    if (name != 0)
        glDeleteTextures(1, &name);
    name = 0;
}

void Texture::release() {
    // The count drops only at the end of the frame, so a reserve that is cleared and filled again
    // within it does not lose its pictures in between.
    releasedThisFrame.emplace_back(this);
}

void Texture::takeReleases() {
    for (const Ref<Texture>& texture : std::exchange(releasedThisFrame, {}))
        --texture->keepers;
}

void Texture::endFrame() {
    takeReleases();
    // With a limit of 1, a texture drawn in this frame goes from 0 to 1 and stays, while one not
    // drawn reaches at least 2 and goes.
    const int idleFramesBeforeUnload =
        std::exchange(unloadsUnusedAfterThisFrame, false) ? 1 : IDLE_FRAMES_BEFORE_UNLOAD;
    for (Texture* texture : allTextures) {
        // Idle frames are counted for kept textures too, so one long unused can go as soon as its
        // last keeper does.
        if (texture->name != 0 && ++texture->idleFrames > idleFramesBeforeUnload &&
            texture->keepers == 0)
            texture->unload();
    }
    // One upload a frame keeps each one's cost small.
    const auto ready = std::ranges::find_if(allTextures, [](const Texture* texture) {
        return texture->request && texture->request->hasPixels();
    });
    // The pixels are ready, so this does not wait, and taking them lets the decoder begin its next
    // picture.
    if (ready != allTextures.end())
        (*ready)->prepare();
}

bool Texture::isPrefetching() {
    return std::ranges::any_of(allTextures, [](const Texture* texture) {
        // A picture that failed to decode does not count, or this would stay true until someone
        // drew it.
        return texture->request && (!texture->request->isReady() || texture->request->hasPixels());
    });
}

void Texture::unloadUnused() {
    for (Texture* texture : allTextures) {
        // A texture drawn in the last frame stands at 1 after endFrame, so it stays.
        if (texture->idleFrames > 1 && texture->keepers == 0)
            texture->unload();
    }
}

void Texture::unloadUnusedAfterNextFrame() {
    unloadsUnusedAfterThisFrame = true;
}

void Texture::unloadAll() {
    takeReleases(); // no frame follows with these names
    for (Texture* texture : allTextures)
        texture->unload();
}

void Texture::forgetAll() {
    for (Texture* texture : allTextures)
        texture->name = 0;
}

TextureCache& TextureCache::shared() {
    static auto& cache = *new TextureCache;
    return cache;
}

Texture* TextureCache::refer(std::string_view fileName, int largestSide) {
    // The size limit counts only when the entry is made: a later call with another limit gets the
    // same texture.
    Ref<Texture>& texture = textures[std::string(fileName)];
    if (!texture)
        texture = makeRef<Texture>(files::resolve(fileName), largestSide);
    return texture;
}

Texture* TextureCache::load(std::string_view fileName, int largestSide) {
    Texture* texture = refer(fileName, largestSide);
    return texture->load() ? texture : nullptr;
}

void TextureCache::dropUnreferenced() {
    // Dropping a texture may leave its half unreferenced.
    const auto isUnreferenced = [](const auto& entry) {
        // The one reference left is the cache's own.
        return entry.second->getReferenceCount() == 1;
    };
    while (std::erase_if(textures, isUnreferenced) > 0) {
    }
}

PictureReserve::~PictureReserve() {
    clear();
}

void PictureReserve::clear() {
    for (Texture* texture : textures)
        texture->release();
    textures.clear();
}

void PictureReserve::add(Texture& texture) {
    Texture& drawn = texture.forDensity(View::shared().getPixelsPerPoint());
    // Each entry stands for one keep, which clear answers with one release, so a picture is
    // entered once.
    if (std::ranges::find(textures, &drawn, &Ref<Texture>::get) != textures.end())
        return;
    drawn.keep();
    drawn.prefetch();
    textures.emplace_back(&drawn);
}

} // namespace kelvora
