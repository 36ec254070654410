#include "engine/render/Texture.h"

#include "engine/files/Files.h"

#include <GLES2/gl2.h>

#include <vector>

namespace kelvora {
namespace {

// Ten seconds. It keeps the backgrounds of a long game from piling up.
constexpr int IDLE_FRAMES_BEFORE_UNLOAD = 600;

auto& allTextures = *new std::vector<Texture*>;

GLuint upload(const Image& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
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

Texture::~Texture() {
    unload();
    std::erase(allTextures, this);
}

bool Texture::load() {
    if (name != 0 || waiting)
        return true;
    waiting = source();
    failed = !waiting;
    if (failed)
        return false;
    opaque = waiting->premultiply();
    pixelSize = {static_cast<float>(waiting->width), static_cast<float>(waiting->height)};
    return true;
}

bool Texture::prepare() {
    idleFrames = 0;
    if (name == 0 && !failed && load())
        name = upload(*std::exchange(waiting, std::nullopt));
    return name != 0;
}

void Texture::unload() {
    if (name != 0)
        glDeleteTextures(1, &name);
    name = 0;
}

void Texture::endFrame() {
    for (Texture* texture : allTextures) {
        if (texture->name != 0 && ++texture->idleFrames > IDLE_FRAMES_BEFORE_UNLOAD)
            texture->unload();
    }
}

void Texture::unloadUnused() {
    for (Texture* texture : allTextures) {
        if (texture->idleFrames > 1)
            texture->unload();
    }
}

void Texture::unloadAll() {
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

Texture* TextureCache::refer(std::string_view fileName) {
    Ref<Texture>& texture = textures[std::string(fileName)];
    if (!texture)
        texture = makeRef<Texture>([path = files::resolve(fileName)] { return Image::read(path); });
    return texture;
}

Texture* TextureCache::load(std::string_view fileName) {
    Texture* texture = refer(fileName);
    return texture->load() ? texture : nullptr;
}

void TextureCache::dropUnreferenced() {
    // Dropping a texture may leave its half unreferenced.
    const auto isUnreferenced = [](const auto& entry) {
        return entry.second->getReferenceCount() == 1;
    };
    while (std::erase_if(textures, isUnreferenced) > 0) {
    }
}

} // namespace kelvora
