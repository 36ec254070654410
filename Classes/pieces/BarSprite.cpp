/*
 * Draws the time bar from values its owner has stored. Each update() first steps the effects of
 * the current state, then scales the fill and writes the time. Since this happens every frame, the
 * start and stop methods first check whether their effect is already running, by a sprite's
 * visibility, flashMove or fadeTime.
 */
#include "Classes/pieces/BarSprite.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr std::string_view FILL_KEY = "play_item_bar";
constexpr std::string_view HURRY_KEY = "play_item_hurry1";
constexpr std::string_view FLASH_KEY = "play_item_bar_flash";

constexpr Point LEFT_END{0, 0.5f};
constexpr Point MIDDLE{0.5f, 0.5f};

constexpr float HURRY_MUSIC_VOLUME = 0.3f;
constexpr float FLASH_SECONDS = 0.7f;
/// The ice starts its one second of fading from half its opacity.
constexpr float THAW_START_OPACITY = 255 / 2.0f;

} // namespace

BarSprite* BarSprite::create() {
    auto* bar = make<BarSprite>();
    bar->initAllItem();
    return bar;
}

void BarSprite::initAllItem() {
    loadSheet("play_bar_items_plist", "play_bar_items_texture");
    // The parts are made from frames of this sheet, so it has to be loaded before them.
    batch = make<SpriteBatch>();
    addChild(batch);

    hurry = addPart(resourceName(HURRY_KEY), LEFT_END);
    hurry->setVisible(false);
    fill = addPart(resourceName(FILL_KEY), LEFT_END);
    ice = addPart(resourceName("play_item_bing"), MIDDLE);
    ice->setPositionX(barContentSize().width / 2);
    ice->setOpacity(0);
    flash = addPart(numberedFrameName(FLASH_KEY, 1), MIDDLE);
    flash->setVisible(false);

    timeLabel = make<Label>("1:00", "Arial", 28.0f);
    timeLabel->setShadow(true);
    timeLabel->setPositionX(fill->getContentSize().width / 2);
    addChild(timeLabel);
}

Sprite* BarSprite::addPart(std::string_view frameName, Point anchor) {
    Sprite* part = Sprite::fromFrame(frameName);
    part->setAnchorPoint(anchor);
    batch->addChild(part);
    return part;
}

void BarSprite::setItemPosition(Point leftEnd) {
    itemPosition = leftEnd;
    for (Sprite* part : {hurry, fill, flash})
        part->setPosition(leftEnd);
    // With the left end at (100, 40) and a bar 300 wide, the ice and the label are centred at
    // (250, 40).
    const Point middle = leftEnd + Point{barContentSize().width / 2, 0};
    ice->setPosition(middle);
    timeLabel->setPosition(middle);
}

void BarSprite::update(float dt) {
    stepState(dt);
    // The fill is anchored at its left end, so it shrinks towards that end: 0.5 leaves the left
    // half.
    fill->setScaleX(proportion);
    showTime();
}

void BarSprite::stepState(float dt) {
    switch (state) {
    case BAR_NORMAL:
        stopHurry();
        stopThawing();
        stopFlash();
        return;
    case BAR_HURRY:
        return startHurry();
    case BAR_REFILL_FLASH:
        stopHurry();
        startFlash();
        // This only stores the new state. The next update then runs stopFlash(), which brings back
        // the normal fill.
        if (flashMove->isDone())
            changeState(BAR_NORMAL);
        return;
    case BAR_BING_SHOW:
        return ice->setOpacity(255);
    case BAR_BING_FADE:
        return thaw(dt);
    }
}

void BarSprite::startHurry() {
    // Without this check the blinking would start afresh every frame and never get past its first
    // picture.
    if (hurry->isVisible())
        return;
    hurry->setVisible(true);
    hurry->runAction(
        actions::repeatForever(actions::animate({frameFor(HURRY_KEY), frameFor("play_item_hurry2")},
                                                0.2f, actions::Afterwards::restoreFrame)));
    application().setBgMusicVol(HURRY_MUSIC_VOLUME);
}

void BarSprite::stopHurry() {
    if (!hurry->isVisible())
        return;
    hurry->stopAllActions();
    hurry->setVisible(false);
    application().setBgMusicVol(1);
}

void BarSprite::startFlash() {
    if (flashMove)
        return;
    fill->showFrame(resourceName("play_item_bar_yellow"));
    flash->setVisible(true);
    flash->runAction(
        actions::repeatForever(actions::animate(numberedFrames(FLASH_KEY, 1, 6), 0.04f)));
    // Kept so that stepState() can see when the sweep is done, as the frame animation beside it
    // repeats without end.
    flashMove =
        flash->runAction(actions::moveTo(FLASH_SECONDS, {barBoundBox().width, itemPosition.y}));
}

void BarSprite::stopFlash() {
    if (!flashMove)
        return;
    flashMove = nullptr;
    flash->stopAllActions();
    flash->setVisible(false);
    flash->setPosition(itemPosition);
    fill->showFrame(resourceName(FILL_KEY));
}

void BarSprite::thaw(float dt) {
    fadeTime += dt;
    // Half a second in, this is 0.5 * 127.5, cut to 63; after a full second it is 0.
    ice->setOpacity(static_cast<int>((1 - fadeTime) * THAW_START_OPACITY));
}

void BarSprite::stopThawing() {
    if (fadeTime <= 0)
        return;
    fadeTime = 0;
    ice->setOpacity(0);
}

void BarSprite::showTime() {
    timeLabel->setVisible(showTimeLabel);
    // A time of 7 reads "0:07". While maxTime is 0, a text given to setTimeStr() stays as it is.
    if (showTimeLabel && maxTime != 0)
        timeText = fmt::format("0:{:02}", currentTime);
    // An empty text leaves the label as it was, at first the "1:00" it was made with.
    if (!timeText.empty())
        timeLabel->setText(timeText);
}

} // namespace kelvora
