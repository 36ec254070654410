/*
 * Builds and moves what surrounds the jewels on the play screen: background, layers, buttons,
 * numbers, time bar and lightning nodes. build runs its steps in an order they depend on: sheets
 * before the sprites cut from them, layers before their contents, the shift for tall screens last.
 * The nodes all hang in the scene's tree, and the pointers kept here only serve to reach them.
 * During play the class swaps backgrounds, mirrors the music setting and the goods count in the
 * buttons, and slides the board and the controls apart for a dialog. Beside the tree it keeps a
 * reserve of textures until releasePictures.
 */
#include "Classes/play/PlayScreen.h"

#include "Classes/play/PlayScene.h"

namespace kelvora {
namespace {

// Higher values are drawn later: the cover (2) hides the part of the board (1) that lies under it,
// while the buttons (3) and the numbers (4) stay in front of both.
enum DrawingOrder { BACKGROUND_Z, BOARD_Z, COVER_Z, BUTTONS_Z, INFO_Z, FOREGROUND_Z };

/// From the top of a 2:3 screen down to the board.
constexpr float COVER_HEIGHT = 185;

constexpr float BOARD_SLIDE_SECONDS = 0.2f;
constexpr float CONTROLS_SLIDE_SECONDS = 0.5f;

// The parent takes the node over, so the returned pointer is good only as long as the node stays
// in the tree.
template <class T = Node>
T* addNew(Node& parent, int z = 0) {
    T* node = make<T>();
    parent.addChild(node, z);
    return node;
}

Sprite* addSprite(Node& parent, std::string_view key, Point position = {}) {
    Sprite* sprite = spriteFor(key);
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite;
}

// Has to run before any frame or texture of these sheets is asked for. Both build and
// reserveFirstPictures start with it, as either may be the first to need them.
void loadSheets() {
    loadSheet("playpage_plist", "playpage_texture");
    loadSheet("play_page_note_plist", "play_page_note_texture");
    loadSheet("playdown_page_plist", "playdown_page_texture");
    loadSheet("playuppage_plist", "playuppage_texture");
    SpriteFrameCache::shared().addSheet("askForHelp.plist");
    loadSheet("particle_page_items_plist", "particle_page_items_texture");
    loadSheet("play_animation_plist", "play_animation_texture");
}

// Where a sliding node goes, not where it rests: the nodes that slide rest at the origin, and
// changeToPlayLayer sends them back there.
Point slideGoal(std::string_view key) {
    return itemPosition(key) - Point{0, static_cast<float>(ANDROID_POS_OFFSET_Y)};
}

} // namespace

// addNumber needs infoLayer, and addDesk and addBoard need their layers too, so addLayers comes
// before them. adaptToTallScreen moves scoreNumber and pauseButton and therefore comes after both
// exist.
void PlayScreen::build(int deskPicture, std::string_view plateKey) {
    loadSheets();
    reservePictures();
    addLayers();
    addDesk(deskPicture);
    addBoard();
    scoreNumber = addNumber("play_number_score", "pos_play_score", 0);
    continueNumber = addNumber("play_number_continue", "pos_play_continue", 1);
    continueNumber->setVisible(false);
    addButtons();
    addTimeBar(plateKey);
    lightningNode = addNew(game, FOREGROUND_Z);
    lightningBatchNode = addNew(*lightningNode, FOREGROUND_Z);
    adaptToTallScreen();
}

// A frame that has to decode pictures stutters. The sheets of the game are decoded on the decoder's
// thread while the first frame is drawn, and kept for the game, so that what only shows later, such
// as the jewels after the deal and the particles, which come and go, are there; so are the pictures
// of the pause and of the rescue's first page. The rescue and the end of the game see to those of
// the game-over layer, which keeps those of the screens that follow it.
void PlayScreen::reservePictures() {
    reserveSheets(pictures);
    // Added here and not in reserveSheets, because the first frame draws no particles.
    pictures.add(*TextureCache::shared().refer(resourceName("particle_page_items_texture")));
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSheet("pause.plist");
    for (Texture* texture : cache.getTextures("pause.plist"))
        pictures.add(*texture);
    // A key without a frame is passed over, so a missing picture costs only its early decoding.
    for (const std::string_view key : {"askforhelp_btn_ok_normal", "askforhelp_bg_desk_saveme"}) {
        if (const SpriteFrame* frame = frameFor(key))
            pictures.add(*frame->texture);
    }
}

// Those that the first frame draws, but for the background.
void PlayScreen::reserveSheets(PictureReserve& reserve) {
    // The bar's sheet, with its plates, is not among those that the screen loads first.
    loadSheet("play_bar_items_plist", "play_bar_items_texture");
    for (const char* key : {"playpage_texture", "play_page_note_texture", "playuppage_texture",
                            "play_animation_texture", "play_bar_items_texture"})
        reserve.add(*TextureCache::shared().refer(resourceName(key)));
    if (const SpriteFrame* board = frameFor("play_bg_jewels"))
        reserve.add(*board->texture);
}

// Works without a PlayScreen: the reserve belongs to the caller, and the sheets are loaded here
// because no build has run yet. An unknown background is left out.
void PlayScreen::reserveFirstPictures(PictureReserve& reserve, int deskPicture) {
    loadSheets();
    reserveSheets(reserve);
    if (const SpriteFrame* desk = deskFrame(deskPicture))
        reserve.add(*desk->texture);
}

void PlayScreen::releasePictures() {
    pictures.clear();
}

void PlayScreen::addLayers() {
    backgroundLayer = addNew(game, BACKGROUND_Z);
    boardLayer = addNew(game, BOARD_Z);
    particleBatchNode = addNew(game, BOARD_Z);
    backgroundCoverLayer = addNew(game, COVER_Z);
    infoLayer = addNew(game, INFO_Z);
    recordLayer = addNew(game, FOREGROUND_Z);
    recordLayer->setVisible(false);
    animationBatchNode = addNew(game, FOREGROUND_Z);
}

// Both pictures hang from the top of the window, however far the scene is raised.
void PlayScreen::addDesk(int picture) {
    deskSprite = addNew<Sprite>(*backgroundLayer);
    deskCoverSprite = addNew<Sprite>(*backgroundCoverLayer);
    for (Sprite* sprite : {deskSprite, deskCoverSprite}) {
        sprite->setAnchorPoint({0.5f, 1});
        // adaptToTallScreen later raises the whole scene by halfTallOffset. With an offset of 60,
        // the sprites are placed 60 below the top and end up exactly at it.
        sprite->setPosition({winSize().width / 2, winSize().height - halfTallOffset()});
    }
    showDesk(picture);
}

// Null when there is no such frame. The cache is asked first, and both callers skip a null.
const SpriteFrame* PlayScreen::deskFrame(int picture) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    const std::string name = numberedFrameName("play_bg_desk", picture);
    return cache.hasFrame(name) ? cache.getFrame(name) : nullptr;
}

void PlayScreen::prefetchDesk(int picture) {
    if (const SpriteFrame* desk = deskFrame(picture))
        desk->texture->prefetch();
}

// A background that makes way for another goes at once, rather than ten seconds later: the game's
// memory then holds one.
void PlayScreen::showDesk(int picture) const {
    const std::string frameName = numberedFrameName("play_bg_desk", picture);
    // Empty on the first call, when no background is showing yet. The Ref keeps the old texture
    // alive after the sprite has let go of it, so that it can still be compared and given back.
    const Ref<Texture> shown = deskSprite->hasPicture() ? deskSprite->getFrame()->texture : nullptr;
    deskSprite->showFrame(frameName);
    // Showing the same background again, or one from the same texture, must not give back the
    // picture that is in use.
    if (shown && (!deskSprite->hasPicture() || deskSprite->getFrame()->texture != shown))
        shown->giveBack();
    deskCoverSprite->showFrame(frameName);
    const Rect backgroundRect = deskCoverSprite->getTextureRect();
    // Keeps only the top strip of the picture. The sprite hangs by its top edge, so the strip lies
    // exactly over the same part of deskSprite and ends where the board begins. A taller screen
    // shows more above the board, hence the added offset. The crop is made anew after every change
    // of frame.
    deskCoverSprite->setTextureRect({backgroundRect.x, backgroundRect.y, backgroundRect.width,
                                     COVER_HEIGHT + halfTallOffset()});
}

void PlayScreen::addBoard() {
    addSprite(*boardLayer, "play_bg_jewels", itemPosition("pos_play_grid"))
        ->setAnchorPoint({0.5f, 0});
    // One above the grid picture, which sits at 0 in the same layer. The scoring adds its notes
    // and praise to this batch as well.
    boardBatchNode = addNew(*boardLayer, 1);
    selectCursor = addSprite(*boardBatchNode, "play_item_note_click");
    selectCursor->setVisible(false);
}

// The digits become children of infoLayer, so they slide away with it, and a call is possible only
// after addLayers.
NumberImageSprite* PlayScreen::addNumber(std::string_view patternKey, std::string_view positionKey,
                                         int number, bool twoDigits) const {
    auto* digits = NumberImageSprite::create(resourceName(patternKey), number, twoDigits);
    digits->setPosition(itemPosition(positionKey));
    infoLayer->addChild(digits);
    return digits;
}

void PlayScreen::addButtons() {
    hintButton = buttonFor("play_btn_hint_nor", "play_btn_hint_sel",
                           handlerOf(&game.hints, &Hints::btnHintPressed));
    musicButton = buttonFor("play_btn_music_nor", "play_btn_music_sel",
                            handlerOf(this, &PlayScreen::btnMusicPressed));
    pauseButton = buttonFor("play_btn_pause_nor", "play_btn_pause_sel",
                            handlerOf(&game, &PlayScene::btnPausePressed));
    // Neither looks pressed when its handler would ignore the press.
    hintButton->setAnswersWhile([this] { return game.hints.isOffered(); });
    // Asked at the time of a press, so nobody has to switch the button on and off as the game
    // state changes.
    pauseButton->setAnswersWhile([this] { return game.isPlaying(); });
    hintButton->setPosition(itemPosition("pos_play_btn_hint"));
    musicButton->setPosition(itemPosition("pos_play_btn_music"));
    pauseButton->setPosition(itemPosition("pos_play_btn_pause"));
    makeShopButton();

    // The menu is made from the finished buttons, so makeShopButton has to come first, even though
    // its button starts out hidden.
    buttonMenu = make<Menu>(std::vector{hintButton, musicButton, pauseButton, shopButton});
    game.addChild(buttonMenu, BUTTONS_Z);
}

void PlayScreen::makeShopButton() {
    shopButton = buttonFor("btn_shopping_cart", "btn_shopping_cart_on",
                           handlerOf(this, &PlayScreen::btnShopCarPress));
    shopButton->setAnchorPoint({0, 1});
    shopButton->setPosition({400, 960});
    shopButton->setVisible(false);

    goodsLabel = make<BitmapLabel>("0", "Cambria18.fnt");
    // Held by its left edge, so a longer number grows to the right.
    goodsLabel->setAnchorPoint({0, 0.5f});
    goodsLabel->setPosition({14, 22});
    goodsLabel->setScale(1.3f);
    Sprite* goodsBadge = addSprite(*shopButton, "number_gifts", {85, 85});
    // The label hangs on the badge and the badge on the button, so hiding the button hides all
    // three.
    goodsBadge->addChild(goodsLabel);
}

void PlayScreen::addTimeBar(std::string_view plateKey) {
    timeBar = BarSprite::create();
    timeBar->setItemPosition(itemPosition("pos_play_bar"));
    game.addChild(timeBar, FOREGROUND_Z);
    addSprite(*timeBar->getBarBatchNode(), plateKey, itemPosition("pos_play_ac_bg_level"));
}

// The score and the pause button rise with the scene and then by a further quarter of the offset,
// which spreads them into the extra height.
void PlayScreen::adaptToTallScreen() const {
    const Point quarter{0, static_cast<float>(ANDROID_POS_OFFSET_Y / 4)};
    game.shiftBy({0, halfTallOffset()});
    scoreNumber->shiftBy(quarter);
    pauseButton->shiftBy(quarter);
}

void PlayScreen::showGoodsCount() const {
    const int goods = application().goodsItemNumber;
    shopButton->setVisible(goods > 0);
    // At zero the label keeps its old text, which is hidden along with the button.
    if (goods > 0)
        goodsLabel->setText(std::to_string(goods));
}

void PlayScreen::showMusicSetting() const {
    // The selected picture stands for music off, hence the negation.
    musicButton->setSelected(!states().getIsMusics());
}

void PlayScreen::btnMusicPressed(Object*) {
    playClick();
    const bool on = !states().getIsMusics();
    states().setIsMusics(on);
    if (on)
        sound().resumeSoundBackground();
    else
        sound().pauseSoundBackground();
    // Reads the stored setting, so it has to follow setIsMusics.
    showMusicSetting();
}

void PlayScreen::btnShopCarPress(Object*) {
    playClick();
    application().openCoinCar();
}

// The board group leaves one way in 0.2 seconds and the controls the other way in 0.5. The
// background stays where it is.
void PlayScreen::changeToPauseLayer() const {
    const bool stopFirst = game.rules.stopsActionsBeforeSlide;
    slide({boardLayer, timeBar, lightningNode}, BOARD_SLIDE_SECONDS,
          slideGoal("pos_play_change_layer_down"), stopFirst);
    slide({infoLayer, buttonMenu, animationBatchNode}, CONTROLS_SLIDE_SECONDS,
          slideGoal("pos_play_change_layer_up"), stopFirst);
}

// The empty goal is the origin. A node in these lists must therefore rest there during play; one
// given another resting place would not return to it.
void PlayScreen::changeToPlayLayer() const {
    slide({boardLayer, timeBar, lightningNode}, game.rules.slideBackSeconds, {}, false);
    slide({infoLayer, buttonMenu, animationBatchNode}, CONTROLS_SLIDE_SECONDS, {}, false);
}

void PlayScreen::slide(std::initializer_list<Node*> nodes, float seconds, Point goal,
                       bool stopFirst) const {
    for (Node* node : nodes) {
        // Ends everything the node is running, not only an earlier slide.
        if (stopFirst)
            node->stopAllActions();
        // Each node gets a move of its own, since a running action belongs to one node.
        node->runAction(actions::moveTo(seconds, goal));
    }
}

} // namespace kelvora
