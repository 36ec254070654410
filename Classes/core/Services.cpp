/*
 * Turns resource keys into engine objects: the resource manager maps a key to a name, and the name
 * then fetches a frame, sprite, button or sheet. Numbered frames take one more step, which puts
 * the number into the mapped name. The rest reaches the parts of the application object, which
 * must exist by then, or works out positions from the window and the board.
 */
#include "Classes/core/Services.h"

#include "Classes/core/ResourceManager.h"

namespace kelvora {

GameApplication& application() {
    return *GameApplication::shared();
}

Config& config() {
    return application().getConfig();
}

GameStates& states() {
    return application().getGameStates();
}

Sound& sound() {
    return application().getSound();
}

Size winSize() {
    return Director::shared().getWinSize();
}

float halfTallOffset() {
    return static_cast<float>(ANDROID_POS_OFFSET_Y / 2);
}

// In a window 800 high, a node 100 high that is lowered by 20 gets its centre at 730, which puts
// its top edge at 780. The height is read at the call, so a later change of size needs a new call.
void hangFromTop(Node& node, float lowerBy) {
    node.setPositionY(winSize().height - node.getContentSize().height / 2 - lowerBy);
}

Scene* sceneWith(Node* layer) {
    auto* scene = make<Scene>();
    scene->addChild(layer);
    return scene;
}

void playIfSoundsOn(void (Sound::*play)()) {
    if (states().getIsSounds())
        (sound().*play)();
}

void playClick() {
    playIfSoundsOn(&Sound::playSoundClick);
}

void showAdBanner() {
    constexpr float SHORT_WINDOW_HEIGHT = 568;
    constexpr float SHORT_WINDOW_DROP = 43;
    Point position = itemPosition("common_down_admob");
    // An exact match: a window of any other height keeps the mapped position.
    if (winSize().height == SHORT_WINDOW_HEIGHT)
        position.y -= SHORT_WINDOW_DROP;
    application().showOrCloseAdMob(true, position);
}

// The start point is itself the centre of row 0, column 0. With cells 60 wide and a padding of 4,
// column 3 lies 192 to the right of it. Fractions give points between cells.
Point cellCentre(float row, float col) {
    const Config& board = config();
    const auto across = static_cast<float>(board.getJewelsWidth() + board.getJewelsPadding());
    const auto up = static_cast<float>(board.getJewelsHeight() + board.getJewelsPadding());
    return board.getJewelsStartPoint() + Point{across * col, up * row};
}

const std::string& resourceName(std::string_view key) {
    if (const std::string* name = ResourceManager::defaultResourceManager().getResourceName(key))
        return *name;
    logErrorOnce("The resource mapping has no key \"{}\"", key);
    // Static because the caller gets a reference, which must outlive the call.
    static const std::string none;
    return none;
}

Point itemPosition(std::string_view key) {
    return ResourceManager::defaultResourceManager().getItemPosition(key);
}

// Replaces one conversion at most, and looks for "%d" first. With 7, "gem_%d.png" becomes
// "gem_7.png" and "gem_%s.png" becomes "gem_07.png"; a pattern with neither comes back unchanged.
std::string fillPattern(std::string_view pattern, int number) {
    std::string name(pattern);
    if (const std::size_t plain = name.find("%d"); plain != name.npos)
        name.replace(plain, 2, std::to_string(number));
    else if (const std::size_t padded = name.find("%s"); padded != name.npos)
        name.replace(padded, 2, fmt::format("{:02}", number));
    return name;
}

std::string numberedFrameName(std::string_view key, int number) {
    return fillPattern(resourceName(key), number);
}

std::vector<SpriteFrame*> numberedFrames(std::string_view key, int first, int last) {
    const std::string& pattern = resourceName(key);
    std::vector<SpriteFrame*> frames;
    // Both ends count, and a first above the last gives an empty list. As missing frames are
    // skipped, an index in the result need not match the frame's number.
    for (int number = first; number <= last; ++number) {
        if (SpriteFrame* frame = SpriteFrameCache::shared().getFrame(fillPattern(pattern, number)))
            frames.push_back(frame);
    }
    return frames;
}

void loadSheet(std::string_view listKey, std::string_view textureKey) {
    SpriteFrameCache::shared().addSheet(resourceName(listKey), resourceName(textureKey));
}

SpriteFrame* frameFor(std::string_view key) {
    return SpriteFrameCache::shared().getFrame(resourceName(key));
}

Sprite* spriteFor(std::string_view key) {
    return Sprite::fromFrame(resourceName(key));
}

MenuItem* buttonFor(std::string_view normalKey, std::string_view selectedKey,
                    MenuItem::Handler handler) {
    return MenuItem::fromFrames(resourceName(normalKey), resourceName(selectedKey),
                                std::move(handler));
}

} // namespace kelvora
