/*
 * Builds the menu's buttons and moves them between the home and choice layouts. The constructor
 * pairs each sliding item with the place it has while its layout is shown, and only then moves the
 * choice items and toggles out of view. Later slides head for those stored places, so they can
 * start from wherever an item stands. The sound and music toggles rest hidden on the settings
 * item, and the cart is shown or hidden without sliding. Presses go to the owner's handlers.
 */
#include "Classes/menus/MainMenuItems.h"

#include "Classes/core/Services.h"
#include "Classes/menus/KLVMainScene.h"

namespace kelvora {
namespace {

constexpr float LAYOUT_SLIDE_SECONDS = 0.3f;
constexpr float TOGGLE_SLIDE_SECONDS = 0.1f;

constexpr Point CART_POSITION{444, 300};
constexpr float CART_SCALE = 1.25f;
// Measured within the cart, whose child the badge is. The label's position is likewise measured
// within the badge.
constexpr Point BADGE_POSITION{85, 85};
constexpr Point GOODS_LABEL_POSITION{14, 22};
constexpr float GOODS_LABEL_SCALE = 1.3f;

void slide(MenuItem* item, Point goal) {
    item->runAction(actions::moveTo(LAYOUT_SLIDE_SECONDS, goal));
}

} // namespace

MenuItem* makeMenuButton(std::string_view key, Point position, MenuItem::Handler handler) {
    MenuItem* item =
        buttonFor(fmt::format("{}_nor", key), fmt::format("{}_sel", key), std::move(handler));
    item->setPosition(position);
    return item;
}

MainMenuItems::MainMenuItems(KLVMainScene& owner) {
    using Main = KLVMainScene;
    const auto add = [&](std::string_view key, std::string_view positionKey,
                         void (Main::*handler)(Object*)) {
        MenuItem* item = makeMenuButton(key, itemPosition(positionKey), handlerOf(&owner, handler));
        addChild(item);
        // The place is recorded before anything moves the item, so it stays the goal of every
        // later slide back.
        return Placed{item, item->getPosition()};
    };

    play = add("main_btn_play", "pos_main_btn_play", &Main::btnPlayPressed);
    bottomItems = {
        add("main_btn_highscore", "pos_main_btn_highscore", &Main::btnHighScroePressed),
        add("main_btn_rateus", "pos_main_btn_rateus", &Main::btnRateUsPressed),
        add("main_btn_more", "pos_main_btn_more", &Main::btnMorePressed),
        add("main_btn_setting", "pos_main_btn_setting", &Main::btnSettingPressed),
    };
    // Has to be read before the store button joins the list below, as back() would then return
    // that one.
    settings = bottomItems.back().item;
    sound = add("main_btn_sound", "pos_main_btn_sound", &Main::btnSoundPressed);
    music = add("main_btn_music", "pos_main_btn_music", &Main::btnMusicPressed);
    choiceItems = {
        {add("main_btn_action", "pos_main_btn_action", &Main::btnActionPressed), Side::left},
        {add("main_btn_timerush", "pos_main_btn_time_rush", &Main::btnTimeRushPressed),
         Side::right},
        {add("main_btn_help", "pos_main_btn_help", &Main::btnHelpPressed), Side::left},
        {add("main_btn_back", "pos_main_btn_back", &Main::btnBackPressed), Side::right},
    };
    bottomItems.push_back(add("main_btn_store", "pos_main_btn_store", &Main::btnStorePressed));
    // Only the item is kept, since neither layout change moves it and no place is needed.
    contact = add("main_btn_contact", "pos_main_btn_contact", &Main::btnContactPressed).item;
    addShopCart(handlerOf(&owner, &Main::btnShopCarPress));

    // The items were created at their shown places. Now that those are stored, the toggles go onto
    // the settings item and the choice items go outside the window.
    hideToggles();
    for (const ChoiceItem& choice : choiceItems)
        choice.item->setPositionX(choice.getWaitingX());
}

void MainMenuItems::addShopCart(MenuItem::Handler handler) {
    goodsLabel = make<BitmapLabel>("0", "Cambria18.fnt");
    // Anchored at its left edge, so a longer number grows to the right and its start stays put.
    goodsLabel->setAnchorPoint({0, 0.5f});
    goodsLabel->setPosition(GOODS_LABEL_POSITION);
    goodsLabel->setScale(GOODS_LABEL_SCALE);

    goodsBadge = spriteFor("number_gifts");
    goodsBadge->setPosition(BADGE_POSITION);
    goodsBadge->setVisible(false);
    goodsBadge->addChild(goodsLabel);

    shopCart = buttonFor("btn_shopping_cart", "btn_shopping_cart_on", std::move(handler));
    shopCart->setPosition(CART_POSITION);
    shopCart->setScale(CART_SCALE);
    shopCart->setVisible(false);
    shopCart->addChild(goodsBadge);
    addChild(shopCart);
}

// For an item centred on its position, this is just outside the window: one 100 wide waits at x =
// -50 on the left, or at 850 on the right of a window 800 wide.
float MainMenuItems::ChoiceItem::getWaitingX() const {
    const float halfWidth = item->getContentSize().width / 2;
    return waitingSide == Side::left ? -halfWidth : winSize().width + halfWidth;
}

void MainMenuItems::slideToHome() {
    for (const ChoiceItem& choice : choiceItems)
        slide(choice.item, {choice.getWaitingX(), choice.place.y});
    slide(play.item, play.place);
    for (const auto& [item, place] : bottomItems)
        slide(item, place);
    // This lets showShopCart() show the cart again. It stays hidden until that is next called.
    isHomeLayout = true;
}

void MainMenuItems::slideToChoice() {
    // Only x changes. An item 200 wide goes to x = -200, a full width past the left edge.
    slide(play.item, {-play.item->getContentSize().width, play.place.y});
    // The whole menu stands higher on a tall screen, so these have that much further to go.
    for (const auto& [item, place] : bottomItems)
        slide(item, {place.x, -item->getContentSize().height - ANDROID_POS_OFFSET_Y});
    // The toggles are not among the bottom items, so they would stay on screen if they were not
    // hidden here.
    hideToggles();
    for (const ChoiceItem& choice : choiceItems)
        slide(choice.item, choice.place);
    shopCart->setVisible(false);
    isHomeLayout = false;
}

void MainMenuItems::hideToggles() {
    for (MenuItem* toggle : {sound.item, music.item}) {
        // A slide still running would go on moving the toggle after it is put back on the settings
        // item.
        toggle->stopAllActions();
        toggle->setVisible(false);
        toggle->setPosition(settings->getPosition());
    }
    settings->setSelected(false);
}

void MainMenuItems::slideToggles() {
    for (const auto& [toggle, place] : {sound, music}) {
        // Visibility tells open from closed. A toggle that is sliding back still counts as open,
        // because it is hidden only at the end of its move.
        const bool opening = !toggle->isVisible();
        Action* move =
            actions::moveTo(TOGGLE_SLIDE_SECONDS, opening ? place : settings->getPosition());
        toggle->setVisible(true);
        toggle->runAction(opening ? move : actions::sequence({move, actions::hide()}));
        settings->setSelected(opening);
    }
    showSettings();
}

void MainMenuItems::showSettings() {
    sound.item->setSelected(!states().getIsSounds());
    music.item->setSelected(!states().getIsMusics());
}

void MainMenuItems::showShopCart(int goodsCount) {
    // In the home layout 3 goods show the cart with a "3" on its badge, and 0 goods show the cart
    // alone. In the choice layout both are hidden and the label keeps its old text.
    shopCart->setVisible(isHomeLayout);
    goodsBadge->setVisible(isHomeLayout && goodsCount > 0);
    if (goodsBadge->isVisible())
        goodsLabel->setText(std::to_string(goodsCount));
}

// The contact item is left out, because the menu controls it through getContact() and must also
// wait for its fade.
void MainMenuItems::setHomeEnabled(bool enable) {
    for (const Placed& placed : {play, sound, music})
        placed.item->setEnabled(enable);
    for (const Placed& placed : bottomItems)
        placed.item->setEnabled(enable);
}

void MainMenuItems::setChoiceEnabled(bool enable) {
    for (const ChoiceItem& choice : choiceItems)
        choice.item->setEnabled(enable);
}

} // namespace kelvora
