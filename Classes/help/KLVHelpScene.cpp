#include "Classes/help/KLVHelpScene.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/help/KLVHelpContent.h"

namespace kelvora {
namespace {

constexpr int LAST_PAGE = HELP_PAGE_COUNT - 1;
constexpr Size PAGES_VIEW{640, 900};
constexpr float PAGES_FOOT = 186;
constexpr Point BUTTON_SHIFT{0, -60};

float tallOffset() {
    return static_cast<float>(ANDROID_POS_OFFSET_Y);
}

/// Where the pages stand in their view while this one is shown.
Point scrollOffset(int page) {
    return {-winSize().width * static_cast<float>(page), tallOffset() + PAGES_FOOT};
}

} // namespace

KLVHelpScene::KLVHelpScene() : SceneFileBindings("KLVHelpScene") {
    bindMembers({
        {"btnMenu", btnMenu, __LINE__},
        {"btnLeft", btnLeft, __LINE__},
        {"btnRight", btnRight, __LINE__},
        {"imgBg", imgBg, __LINE__},
    });
    bindButtons({
        {"btnMenuPressed", handlerOf(this, &KLVHelpScene::btnMenuPressed)},
        {"btnLeftPressed", handlerOf(this, &KLVHelpScene::btnLeftPressed)},
        {"btnRightPressed", handlerOf(this, &KLVHelpScene::btnRightPressed)},
    });
}

void KLVHelpScene::reserveFirstPictures(PictureReserve& reserve) {
    SceneReader::reservePictures("helpScene.scnb", reserve);
    SceneReader::reservePictures("helpContent.scnb", reserve);
    // The jewels, which the pages deal.
    loadSheet("playpage_plist", "playpage_texture");
    reserve.add(*TextureCache::shared().refer(resourceName("playpage_texture")));
}

void KLVHelpScene::onNodeLoaded() {
    showAdBanner();
    addPages();
    addTopBeam();
    for (MenuItem* button : {btnMenu, btnRight, btnLeft})
        button->shiftBy(BUTTON_SHIFT);
    setBackKeyEnabled(true);
    alignWithWindowTop();
}

void KLVHelpScene::addPages() {
    scrollView = make<ScrollView>(PAGES_VIEW);
    scrollView->setPositionY(-tallOffset());
    addChild(scrollView);

    content = readSceneFile<KLVHelpContentLoader>("KLVHelpContent", "helpContent.scnb");
    if (!content)
        return;
    scrollView->setContent(content);
    content->setPosition(scrollOffset(0));
}

void KLVHelpScene::addTopBeam() {
    Sprite* beam = spriteFor("help_bg_up");
    beam->setPosition(itemPosition("pos_help_bg_up") - Point{0, beam->getContentSize().height / 2});
    addChild(beam);
}

// The whole help rises on a tall screen, except the background, which hangs from the top anyway.
void KLVHelpScene::alignWithWindowTop() {
    shiftBy({0, tallOffset()});
    hangFromTop(*imgBg, tallOffset());
}

void KLVHelpScene::onEnter() {
    Layer::onEnter();
    layOutButtons();
    reservePictures();
}

void KLVHelpScene::reservePictures() {
    pictures.clear();
    reservePicturesOf(*this, pictures);
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    for (const std::string& sheet :
         {resourceName("particle_page_items_plist"), std::string("helpPageItems2.plist")}) {
        for (Texture* texture : cache.getTextures(sheet))
            pictures.add(*texture);
    }
    if (firstRun)
        screens::reserveNewGamePictures(pictures, states().getGameMode());
    else
        screens::reserveMainMenuPictures(pictures);
}

void KLVHelpScene::btnLeftPressed(Object* /*sender*/) {
    if (pageIndex > 0)
        showPage(pageIndex - 1);
}

void KLVHelpScene::btnRightPressed(Object* /*sender*/) {
    if (pageIndex < LAST_PAGE)
        return showPage(pageIndex + 1);
    // With the help popped, it is the menu that the game replaces.
    if (leave() && firstRun)
        Director::shared().replaceScene(screens::makeGame());
}

void KLVHelpScene::btnMenuPressed(Object* /*sender*/) {
    btnMenu->setEnabled(false);
    leave();
}

void KLVHelpScene::onBackKey() {
    if (leave())
        playClick();
}

void KLVHelpScene::showPage(int index) {
    pageIndex = index;
    layOutButtons();
    scrollView->scrollTo(scrollOffset(index));
    if (content)
        content->setHelpIndex(index);
}

// At either end of the help, Menu takes the place of the button that has nowhere to go.
void KLVHelpScene::layOutButtons() {
    const bool atStart = pageIndex == 0;
    const bool atEnd = pageIndex == LAST_PAGE && !firstRun;
    btnLeft->setVisible(!atStart);
    btnRight->setVisible(!atEnd);
    btnMenu->setVisible((atStart || atEnd) && !firstRun);
    btnMenu->setPosition((atEnd ? btnRight : btnLeft)->getPosition());
}

// The help stays on stage until the next tick, and a second pop would take the menu with it.
bool KLVHelpScene::leave() {
    if (std::exchange(leaving, true))
        return false;
    Director::shared().popScene();
    return true;
}

} // namespace kelvora
