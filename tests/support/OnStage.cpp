/*
 * Searches the running scene for what is showing, by picture rather than by node name. Buttons and
 * sprites go through one topmost search, and a scene file's handler or member is first translated
 * into the picture named beside it in the file's text. The nodes found belong to the scene, so a
 * pointer is good only while its node lives. The remaining functions measure nodes against the
 * window and count pictures not yet uploaded.
 */
#include "tests/support/OnStage.h"

#include "Classes/core/Services.h"
#include "engine/app/View.h"
#include "engine/files/Files.h"
#include "tests/support/EngineDriver.h"

#include <algorithm>
#include <stdexcept>

namespace kelvora {
namespace {

template <class T, class Test>
T* findTopmost(Test test) {
    const std::vector<T*> all = findAll<T>(Director::shared().getRunningScene());
    // findAll lists nodes in drawing order, so the search from the back meets the one drawn last,
    // on top, first. Hidden nodes are ruled out before the test looks at them.
    const auto found = std::find_if(all.rbegin(), all.rend(),
                                    [&](T* node) { return node->isShowing() && test(*node); });
    return found == all.rend() ? nullptr : *found;
}

MenuItem* findButtonShowing(std::string_view picture) {
    return findTopmost<MenuItem>(
        [&](MenuItem& item) { return showsPicture(*findAll<Sprite>(&item).front(), picture); });
}

/// An attribute of the scene file's element that holds the text `mark`.
std::string attributeBeside(std::string_view sceneFile, const std::string& mark,
                            std::string_view attribute) {
    const std::string scene = files::read(files::resolve(sceneFile)).value();
    const std::size_t marked = scene.find(mark);
    if (marked == std::string::npos)
        throw std::invalid_argument(fmt::format("{} has no {}", sceneFile, mark));
    // Goes back to the element's opening bracket, so the attribute may stand before or after the
    // mark. In <item normal="play.png" handler="go">, the mark handler="go" leads back to <item,
    // then on to normal and the text between its quotes. The leading space keeps the name from
    // matching the tail of a longer one. The element must carry the attribute, as the search does
    // not stop at its end.
    const std::size_t name = scene.find(fmt::format(" {}=", attribute), scene.rfind('<', marked));
    const std::size_t value = scene.find('"', name) + 1;
    return scene.substr(value, scene.find('"', value) - value);
}

} // namespace

bool showsPicture(const Sprite& sprite, std::string_view name) {
    const SpriteFrameCache& frames = SpriteFrameCache::shared();
    // A frame of that name takes precedence; only without one is the name taken as a picture file
    // and the texture compared.
    if (frames.hasFrame(name))
        return sprite.getFrame() == frames.getFrame(name);
    return sprite.hasPicture() && sprite.getFrame()->texture == TextureCache::shared().refer(name);
}

Sprite* findPicture(std::string_view name) {
    return findTopmost<Sprite>([&](const Sprite& sprite) { return showsPicture(sprite, name); });
}

MenuItem* findButton(std::string_view resourceKey) {
    return findButtonShowing(resourceName(resourceKey));
}

MenuItem* findSceneButton(std::string_view sceneFile, std::string_view handler) {
    return findButtonShowing(
        attributeBeside(sceneFile, fmt::format("handler=\"{}\"", handler), "normal"));
}

std::string memberPicture(std::string_view sceneFile, std::string_view member) {
    return attributeBeside(sceneFile, fmt::format("member=\"{}\"", member), "frame");
}

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const Label* label : findAll<Label>(Director::shared().getRunningScene())) {
        if (label->isShowing())
            texts.push_back(label->getText());
    }
    return texts;
}

Point centreInWindow(const Node& node) {
    return node.toWorld(node.getContentSize().centre());
}

bool isInWindow(const Node& node) {
    const Size size = node.getContentSize();
    // Takes the two corners as the lowest and highest points, which holds for nodes that are
    // neither rotated nor mirrored. A node 100 wide at x = -100 ends at 0 and so counts as
    // outside.
    const Point low = node.toWorld({});
    const Point high = node.toWorld({size.width, size.height});
    return high.x > 0 && high.y > 0 && low.x < winSize().width && low.y < winSize().height;
}

int spritesAwaitingPictures(const Node& tree) {
    // Hides the whole subtree, whereas a sprite outside the window is merely not counted and its
    // children are still visited.
    if (!tree.isVisible())
        return 0;
    int awaiting = 0;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&tree);
        sprite && sprite->hasPicture() && isInWindow(*sprite)) {
        const Texture& drawn =
            sprite->getFrame()->texture->forDensity(View::shared().getPixelsPerPoint());
        // OpenGL reserves the name 0, so it marks a texture with no upload yet. Sprites are
        // counted, not textures: two that share one missing picture add 2.
        awaiting += drawn.getName() == 0 ? 1 : 0;
    }
    for (const Ref<Node>& child : tree.getChildren())
        awaiting += spritesAwaitingPictures(*child);
    return awaiting;
}

int countClicks(const AudioRecord& audio) {
    // Counts starts; a click that was stopped early still counts, since stops are recorded in a
    // separate list.
    return static_cast<int>(std::ranges::count(audio.effects, resourceName("music_button_click")));
}

} // namespace kelvora
