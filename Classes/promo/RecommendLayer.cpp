#include "Classes/promo/RecommendLayer.h"

#include "Classes/core/Services.h"
#include "Classes/core/WallClock.h"
#include "Classes/promo/PictureTap.h"

#include <cstdlib>
#include <span>

namespace kelvora {
namespace {

constexpr float ROTATION_SECONDS = 20;
constexpr int UPDATES_BEFORE_GIVING_UP = 3;
constexpr float PICTURE_SCALE = 1.2f;
/// Each draw that meets an installed app asks the activity once more.
constexpr int MOST_DRAWS = 8;

/// Uniform among the apps that are not installed, or nothing when the draws meet only installed
/// ones. The board draws from the same generator, so a list of one leaves it alone.
const RecommendAppInfo* drawNotInstalled(std::span<const RecommendAppInfo> apps) {
    const int count = static_cast<int>(apps.size());
    if (count == 0)
        return nullptr;
    for (int draw = 0; draw < (count == 1 ? 1 : MOST_DRAWS); ++draw) {
        const RecommendAppInfo& app = apps[count == 1 ? 0 : Config::getRandomNumber(0, count)];
        if (!application().checkInstalledApplication(app.id))
            return &app;
    }
    return nullptr;
}

} // namespace

RecommendLayer* RecommendLayer::sharedRecommendLayer() {
    if (auto* banner = static_cast<RecommendLayer*>(application().getPromotionBanner())) {
        banner->getCurAppInfo();
        return banner;
    }
    const auto banner = makeRef<RecommendLayer>();
    application().setPromotionBanner(banner);
    return banner;
}

void RecommendLayer::detach() {
    if (Node* banner = application().getPromotionBanner(); banner && banner->getParent())
        banner->removeFromParent(CleanUp::no);
}

RecommendLayer* RecommendLayer::attachTo(Node& screen) {
    detach();
    RecommendLayer* banner = sharedRecommendLayer();
    screen.addChild(banner);
    return banner;
}

RecommendLayer::RecommendLayer() {
    setTouchEnabled(true);
    info->setDelegate(this);
    info->requestRecommendInfo();
    setVisible(false);
    srand48(currentTime());
}

void RecommendLayer::recommendInfoRequestSucess(RecommendFeed related) {
    if (related.apps.empty())
        return;
    setAppList(std::move(related.apps), related.ofOwnType);
    getCurAppInfo();
}

void RecommendLayer::getCurAppInfo() {
    loadFinished = false;
    // A new pick makes the picture of the last one late.
    arrivingPicture = nullptr;
    pictureArrival.stop();
    if (appList.empty()) {
        info->requestRecommendInfo();
        return;
    }
    // Apps of other types stand in when those of this game's type seem all installed. Without a
    // pick, a later update or attach draws again.
    const std::span<const RecommendAppInfo> apps(appList);
    const RecommendAppInfo* app = drawNotInstalled(apps.first(appsOfOwnType));
    if (!app && appsOfOwnType < apps.size())
        app = drawNotInstalled(apps);
    if (app) {
        chosenApp = *app;
        requestPicturesOfChosenApp();
    }
}

void RecommendLayer::requestPicturesOfChosenApp() {
    picturesAskedDuringBatch = info->isFetchingPictures();
    info->requestCheckRecommendInfo(*chosenApp);
}

void RecommendLayer::recommendInfoCheckSucess() {
    // The batch that has ended was another app's: the chosen one's pictures come next.
    if (std::exchange(picturesAskedDuringBatch, false) && chosenApp &&
        !(RecommendInfo::isExistFile(chosenApp->iconName) &&
          RecommendInfo::isExistFile(chosenApp->icon346x200Name)))
        return requestPicturesOfChosenApp();
    loadRecommendImage();
    loadFinished = !arrivingPicture;
    updatesWaited = 0;
}

bool RecommendLayer::loadRecommendImage() {
    if (!chosenApp)
        return false;
    if (RecommendInfo::isExistFile(chosenApp->iconName)) {
        arrivingPicture = TextureCache::shared().refer(chosenApp->iconName, LARGEST_PICTURE_SIDE);
        arrivingPicture->prefetch();
        pictureArrival.start();
    }
    return true;
}

void RecommendLayer::awaitPicture() {
    if (!arrivingPicture->isLoadReady())
        return;
    pictureArrival.stop();
    const Ref<Texture> texture = std::exchange(arrivingPicture, nullptr);
    // A picture that has failed once would be read again here, on the engine's thread.
    loadCallBack(!texture->hasFailed() && texture->load() ? texture.get() : nullptr);
    loadFinished = true;
}

void RecommendLayer::loadCallBack(Texture* texture) {
    if (!texture)
        return;
    shownApp = chosenApp;
    if (texture != shownPicture) {
        texture->keep();
        if (shownPicture)
            shownPicture->release();
        shownPicture = texture;
    }
    if (picture) {
        picture->setTexture(texture);
    } else {
        picture = Sprite::fromTexture(texture);
        addChild(picture);
    }
    picture->setScale(PICTURE_SCALE);
    const Point half = (picture->getContentSize() * PICTURE_SCALE).centre();
    picture->setPosition({half.x, winSize().height - half.y - ANDROID_POS_OFFSET_Y});
    if (delegate && target)
        delegate->recommendLayerDidShow(target);
    setVisible(true);
}

void RecommendLayer::onEnter() {
    Layer::onEnter();
    scheduleUpdate(ROTATION_SECONDS);
}

void RecommendLayer::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void RecommendLayer::update(float) {
    if (shownApp && (loadFinished || ++updatesWaited % UPDATES_BEFORE_GIVING_UP == 0))
        getCurAppInfo();
}

bool RecommendLayer::onTouchBegan(const Touch& touch) {
    if (shownApp && isShowing() && hitsUnscaled(*picture, touch.location))
        application().openURL(shownApp->url);
    return false;
}

} // namespace kelvora
