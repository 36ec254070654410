/*
 * Builds the quit dialog around one picture, either that of a promoted app or a fixed one.
 * Choosing the picture also sets the flag by which downPress() later picks the link, so the two
 * match. Cancel, the Back key and Try all close the dialog through exitCancelPress(), while Exit
 * ends the director.
 */
#include "Classes/menus/QuitLayer.h"

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Services.h"
#include "Classes/promo/PictureTap.h"
#include "Classes/promo/RecommendLayer.h"

namespace kelvora {
namespace {

constexpr float PICTURE_SCALE = 1.3f;

struct ButtonLook {
    std::string_view normalKey;
    std::string_view pressedKey;
    std::string_view positionKey;
    void (QuitLayer::*handler)(Object*);
};

// Try has the same picture for both looks, so it does not change when pressed.
constexpr ButtonLook BUTTONS[]{
    {"quit_button_cancel", "quit_button_cancel_on", "quit_btn_cancel", &QuitLayer::exitCancelPress},
    {"quit_button_exit", "quit_button_exit_on", "quit_btn_exit", &QuitLayer::exitOkPress},
    {"quit_button_try", "quit_button_try", "quit_btn_try", &QuitLayer::downPress},
};

} // namespace

// The app is asked for once and stored, so picture and link belong to the same app for as long as
// the dialog is open.
QuitLayer::QuitLayer() : shownApp(RecommendLayer::sharedRecommendLayer()->getShownAppInfo()) {
    setTouchEnabled(true);
    initViewWithImage();
    setBackKeyEnabled(true);
}

void QuitLayer::initViewWithImage() {
    Sprite* background = Sprite::fromFile(resourceName("quit_bg"));
    background->setPosition(winSize().centre());
    addChild(background);

    picture = choosePicture();
    picture->setPosition(itemPosition("quit_default_game"));
    picture->setScale(PICTURE_SCALE);
    background->addChild(picture);
    background->addChild(makeMenu());
}

Sprite* QuitLayer::choosePicture() {
    if (shownApp && RecommendInfo::isExistFile(shownApp->icon346x200Name)) {
        Sprite* promoted = Sprite::fromTexture(TextureCache::shared().load(
            shownApp->icon346x200Name, RecommendLayer::LARGEST_PICTURE_SIDE));
        // A file that exists may still yield no picture. The flag then stays false, and the fixed
        // picture goes with the fixed link.
        promoting = promoted->hasPicture();
        if (promoting)
            return promoted;
    }
    return Sprite::fromFile(resourceName("quit_bg_quitGame"));
}

Menu* QuitLayer::makeMenu() {
    std::vector<MenuItem*> items;
    for (const auto& [normalKey, pressedKey, positionKey, handler] : BUTTONS) {
        items.push_back(MenuItem::fromFiles(resourceName(normalKey), resourceName(pressedKey),
                                            handlerOf(this, handler)));
        items.back()->setPosition(itemPosition(positionKey));
    }
    return make<Menu>(items);
}

void QuitLayer::exitOkPress(Object*) {
    Director::shared().end();
}

void QuitLayer::exitCancelPress(Object*) {
    removeFromParent();
    if (delegate)
        delegate->quitLayerDidDissmiss(this);
}

void QuitLayer::downPress(Object* sender) {
    // A promoted app without a link leaves the dialog open. The flag is tested first because
    // shownApp is certain to hold a value only when it is set.
    if (promoting && shownApp->url.empty())
        return;
    exitCancelPress(sender);
    application().openURL(promoting ? shownApp->url : buildSettings().quitDialogLink);
}

bool QuitLayer::onTouchBegan(const Touch& touch) {
    // The picture is a plain sprite and not a menu item, so a tap on it is tested here and treated
    // as Try.
    if (hitsUnscaled(*picture, touch.location))
        downPress(this);
    return false;
}

} // namespace kelvora
