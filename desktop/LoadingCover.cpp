#include "desktop/LoadingCover.h"

#include "desktop/Panel.h"

namespace kelvora {
namespace {

// The game's splash and its hold screen together.
constexpr float START_UP_SECONDS = 7;
constexpr Point BAR_OFFSET{0, -300};
// The game's splash shows it too.
constexpr const char* SPLASH = "splash.png";

/// Uncovers its picture from the left, which keeps the picture's rounded end in shape.
class ProgressFill : public Sprite {
public:
    explicit ProgressFill(Point centre) {
        showFrame("progress_fill.png");
        full = getContentSize();
        setAnchorPoint({0, 0.5f});
        setPosition(centre - Point{full.width / 2, 0});
        showProgress();
        scheduleUpdate();
    }

    void update(float dt) override {
        progress = std::min(1.0f, progress + dt / START_UP_SECONDS);
        showProgress();
    }

private:
    void showProgress() { setTextureRect({0, 0, full.width * progress, full.height}); }

    Size full;
    float progress = 0;
};

} // namespace

LoadingCover::LoadingCover() {
    const Point centre = Director::shared().getWinSize().centre();
    Sprite* splash = Sprite::fromFile(SPLASH);
    splash->setPosition(centre);
    addChild(splash);

    SpriteFrameCache::shared().addSheet(DESKTOP_SHEET);
    Sprite* track = Sprite::fromFrame("progress_track.png");
    track->setPosition(centre + BAR_OFFSET);
    addChild(track);
    addChild(make<ProgressFill>(centre + BAR_OFFSET));
}

void LoadingCover::prefetch() {
    TextureCache::shared().refer(SPLASH)->prefetch();
}

} // namespace kelvora
