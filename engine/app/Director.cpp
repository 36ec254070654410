/*
 * Keeps a stack of scenes and brings the running one in line with it. Pushing and popping only
 * edit the stack and the list of retired scenes; switchScene() does the rest in the next tick that
 * isn't paused. Drawing works from the running scene and the overlay, not from the stack.
 */
#include "engine/app/Director.h"

#include "engine/app/EngineThread.h"
#include "engine/app/View.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace kelvora {

Director& Director::shared() {
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static auto& director = *new Director;
    return director;
}

Size Director::getWinSize() const {
    return view ? view->getDesignSize() : Size{};
}

void Director::pushScene(Node* scene) {
    if (!scene)
        return;
    stack.emplace_back(scene);
    InputDispatcher::shared().screenChanged();
}

void Director::popScene() {
    if (stack.empty())
        return;
    // Holds on to the scene, which may still be running, until switchScene() has let it exit.
    retired.push_back(std::move(stack.back()));
    stack.pop_back();
    InputDispatcher::shared().screenChanged();
}

void Director::replaceScene(Node* scene) {
    if (!scene)
        return;
    popScene();
    pushScene(scene);
}

void Director::setOverlay(Node* node) {
    if (overlay)
        overlay->onExit();
    overlay = node;
    if (overlay)
        overlay->onEnter();
}

void Director::tick() {
    InputDispatcher::shared().tick();
    runPostedWork();
    if (!paused) {
        switchScene();
        Node::tickAllActions();
        Schedule::tickAll();
    }
    releaseFrameObjects();
}

void Director::switchScene() {
    const Ref<Node> next = stack.empty() ? nullptr : stack.back();
    // An empty stack alone isn't the end: before the first scene is pushed, nothing has been
    // retired.
    if (!next && !retired.empty())
        end();
    // `running` is already null while the old scene exits.
    if (running && running != next)
        std::exchange(running, nullptr)->onExit();
    // The list is emptied first, so scenes popped during a clean-up wait for the next switch. A
    // scene that is on the stack again is not cleaned up.
    for (const Ref<Node>& scene : std::exchange(retired, {})) {
        if (std::ranges::find(stack, scene) == stack.end())
            scene->cleanUp();
    }
    if (next && running != next) {
        Texture::unloadUnused(); // makes room for the new scene's
        running = next;
        next->onEnter();
        Texture::unloadUnusedAfterNextFrame();
    }
}

void Director::draw() {
    if (!view)
        return;
    Renderer& renderer = Renderer::shared();
    renderer.beginFrame(*view);
    for (const Ref<Node>& root : {running, overlay}) {
        if (root)
            root->visit(renderer, {});
    }
    renderer.endFrame();
}

void Director::purgeCachedData() {
    TextureCache::shared().dropUnreferenced();
    Texture::unloadUnused();
}

void Director::reloadGraphics() {
    Texture::forgetAll();
    ShaderCache::shared().forgetAll();
}

void Director::shutDown() {
    setOverlay(nullptr);
    while (!stack.empty())
        popScene();
    // With the stack empty, this lets the last scene exit and clean up before the caches are
    // cleared.
    switchScene();
    releaseFrameObjects();
    PictureDecoder::shared().stop();
    SpriteFrameCache::shared().clear();
    TextureCache::shared().dropUnreferenced();
    Texture::unloadAll();
    ShaderCache::shared().unloadAll();
    *this = {};
}

} // namespace kelvora
