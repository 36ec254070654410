#pragma once

#include "Classes/core/Services.h"
#include "Classes/pieces/BarSprite.h"
#include "Classes/pieces/NumberImageSprite.h"

namespace kelvora {

class PlayScene;

/// The nodes around the jewels. The scene's tree owns them all.
class PlayScreen {
public:
    explicit PlayScreen(PlayScene& game) : game(game) {}

    /// `plateKey` names the frame of the plate on the time bar.
    void build(int deskPicture, std::string_view plateKey);
    /// Adds digits to the info layer.
    NumberImageSprite* addNumber(std::string_view patternKey, std::string_view positionKey,
                                 int number, bool twoDigits = false) const;

    /// Shows one of the eight backgrounds.
    void showDesk(int picture) const;
    /// Has it decoded ahead of showDesk.
    static void prefetchDesk(int picture);
    /// What a new game draws in its first frame, with this background: for those that know that
    /// a game follows them.
    static void reserveFirstPictures(PictureReserve& reserve, int deskPicture);
    /// Lets go of the pictures that the game keeps for what may come, once nothing more will.
    void releasePictures();
    /// The shop button is there only while goods are waiting.
    void showGoodsCount() const;
    void showMusicSetting() const;

    /// Slides out of a dialog's way.
    void changeToPauseLayer() const;
    void changeToPlayLayer() const;

    SpriteBatch* boardBatchNode = nullptr;
    ParticleBatch* particleBatchNode = nullptr;
    Node* backgroundCoverLayer = nullptr;
    Node* infoLayer = nullptr;
    Node* recordLayer = nullptr;
    SpriteBatch* animationBatchNode = nullptr;
    Node* lightningNode = nullptr;
    SpriteBatch* lightningBatchNode = nullptr;

    Sprite* deskSprite = nullptr;
    /// The top of the background once more, drawn over the hidden row.
    Sprite* deskCoverSprite = nullptr;
    Sprite* selectCursor = nullptr;
    BarSprite* timeBar = nullptr;
    NumberImageSprite* scoreNumber = nullptr;
    NumberImageSprite* continueNumber = nullptr;

    MenuItem* hintButton = nullptr;
    MenuItem* musicButton = nullptr;
    MenuItem* pauseButton = nullptr;
    MenuItem* shopButton = nullptr;
    BitmapLabel* goodsLabel = nullptr;

private:
    void reservePictures();
    static void reserveSheets(PictureReserve& reserve);
    static const SpriteFrame* deskFrame(int picture);
    void addLayers();
    void addDesk(int picture);
    void addBoard();
    void addButtons();
    void makeShopButton();
    void addTimeBar(std::string_view plateKey);
    void adaptToTallScreen() const;

    void btnMusicPressed(Object* sender);
    void btnShopCarPress(Object* sender);

    void slide(std::initializer_list<Node*> nodes, float seconds, Point goal, bool stopFirst) const;

    PlayScene& game;
    Node* backgroundLayer = nullptr;
    Node* boardLayer = nullptr;
    Menu* buttonMenu = nullptr;
    PictureReserve pictures;
};

} // namespace kelvora
