#include "engine/render/PictureDecoder.h"
#include "tests/engine/StageTest.h"

#include <chrono>
#include <thread>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Pictures decoded ahead of need on the decoder's thread. These run under ThreadSanitizer too.
class PrefetchTest : public StageTest {
protected:
    /// Draws frames, none of which shows the texture, until its pixels have arrived by themselves.
    bool drawUntilLoaded(const Texture& texture) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (texture.getPixelSize() == Size{}) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            draw();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// A square picture file of one colour.
    std::filesystem::path writePicture(const std::string& name, int side, std::uint8_t red) {
        Image image{side, side, {}};
        for (int pixel = 0; pixel < side * side; ++pixel)
            image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
        EXPECT_TRUE(image.writePng(package.path() / name));
        return package.path() / name;
    }

    void makeSheetWhite() {
        ASSERT_TRUE((Image{1, 1, {255, 255, 255, 255}}.writePng(package.path() / "sheet.png")));
    }

    static Texture& sheetTexture() { return *SpriteFrameCache::shared().getFrame("red")->texture; }

    /// A sprite of the whole texture, 20 points square, at (50, 50).
    static Sprite* spriteOf(Texture& texture) {
        Sprite* sprite = make<Sprite>();
        sprite->setFrame(
            make<SpriteFrame>(&texture, Rect{0, 0, 20, 20}, Rect{0, 0, 20, 20}, Size{20, 20}));
        sprite->setPosition({50, 50});
        return sprite;
    }

    static bool becomesReady(const PictureDecoder::Request& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return request.isReady();
    }
};

TEST_F(PrefetchTest, APrefetchedPictureArrivesAtTheEndOfAFrameAndIsDrawnWithoutReadingItAgain) {
    useSamplePackage();
    sheetTexture().prefetch();
    ASSERT_TRUE(drawUntilLoaded(sheetTexture()));
    EXPECT_NE(sheetTexture().getName(), 0u);

    makeSheetWhite(); // what the file holds now is not read
    addSprite("red", {50, 50});
    EXPECT_EQ(pixelAt(capture(), 50, 50), 0xFF0000);
}

TEST_F(PrefetchTest, AMissingPictureIsReportedWhenItIsDrawnAndNotWhenItIsPrefetched) {
    Texture* texture = TextureCache::shared().refer((package.path() / "missing.png").string());
    texture->prefetch();
    // Requests are served in order, so once a later one is ready the texture's has been tried.
    const auto later = PictureDecoder::shared().request(package.path() / "missing.png");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!later->isReady() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(later->isReady());
    draw();
    EXPECT_THAT(takeErrors(), IsEmpty());

    add<Sprite>()->setFrame(
        make<SpriteFrame>(texture, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, Size{1, 1}));
    draw();
    draw();
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("missing.png\": it cannot be read")));
}

TEST_F(PrefetchTest, QuittingWhilePicturesAreDecodedLeavesEachOneWhole) {
    std::vector<Ref<Texture>> textures;
    for (int index = 0; index < 12; ++index) {
        const auto file = writePicture(fmt::format("{}.png", index), 256, 10 * index);
        textures.push_back(makeRef<Texture>(file));
        textures.back()->prefetch();
    }
    textures.resize(6); // the rest go while they wait or are decoded
    Director::shared().shutDown();

    for (int index = 0; index < 6; ++index) {
        Texture& texture = *textures[index];
        ASSERT_TRUE(texture.load());
        EXPECT_EQ(texture.getPixelSize(), (Size{256, 256}));
    }
    // The thread starts again for the next request.
    const auto request = PictureDecoder::shared().request(writePicture("later.png", 4, 200));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isReady() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->isReady());
    const DecodedPicture decoded = request->take();
    ASSERT_TRUE(decoded.image);
    EXPECT_EQ(decoded.image->pixels.at(0), 200);
    EXPECT_TRUE(decoded.opaque);
}

TEST_F(PrefetchTest, AReservedPictureStaysOutOfViewUntilTheReserveEnds) {
    openView({64, 96}); // many frames, drawn quickly
    useSamplePackage();
    auto reserve = std::make_unique<PictureReserve>();
    reserve->add(sheetTexture());
    ASSERT_TRUE(drawUntilLoaded(sheetTexture()));
    const auto drawTwelveSeconds = [this] {
        for (int frame = 0; frame < 12 * 60; ++frame)
            draw();
    };
    drawTwelveSeconds();
    Director::shared().purgeCachedData();
    EXPECT_NE(sheetTexture().getName(), 0u);

    reserve.reset();
    drawTwelveSeconds();
    EXPECT_EQ(sheetTexture().getName(), 0u);
}

// A scene that replaces another finds what that one kept for it, which goes with the old scene;
// what the old scene drew and the new one does not is given back after the new one's first frame.
TEST_F(PrefetchTest, ANewSceneFindsWhatItsPredecessorKeptForItAndTheRestGoesAtOnce) {
    Texture& shownBefore = *TextureCache::shared().refer(writePicture("old.png", 20, 10).string());
    const auto file = writePicture("new.png", 20, 200);
    Texture& keptForNext = *TextureCache::shared().refer(file.string());
    stage->addChild(spriteOf(shownBefore));
    auto reserve = std::make_unique<PictureReserve>();
    reserve->add(keptForNext);
    ASSERT_TRUE(drawUntilLoaded(keptForNext));
    ASSERT_NE(shownBefore.getName(), 0u);

    const Ref<Scene> next = makeRef<Scene>();
    next->addChild(spriteOf(keptForNext));
    reserve.reset(); // as the old scene goes
    show(next);
    writePicture("new.png", 20, 100); // what the file holds now is not read
    EXPECT_EQ(pixelAt(capture(), 50, 50), 0xC80000);
    EXPECT_EQ(shownBefore.getName(), 0u);
    EXPECT_NE(keptForNext.getName(), 0u);
}

// Pictures that wait for their upload are held in memory, so the thread keeps one waiting at most.
TEST_F(PrefetchTest, TheNextPictureIsDecodedOnceTheLastOneHasBeenTaken) {
    std::vector<std::filesystem::path> files;
    for (std::uint8_t red = 1; red <= 3; ++red)
        files.push_back(writePicture(fmt::format("{}.png", red), 4, red));
    PictureDecoder& decoder = PictureDecoder::shared();
    const auto first = decoder.request(files[0]);
    const auto second = decoder.request(files[1]);
    const auto third = decoder.request(files[2]);
    ASSERT_TRUE(becomesReady(*first));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(second->isReady());

    EXPECT_EQ(first->take().image->pixels.at(0), 1);
    ASSERT_TRUE(becomesReady(*second));
    second->drop(); // as a texture that goes before its upload
    ASSERT_TRUE(becomesReady(*third));
    EXPECT_EQ(third->take().image->pixels.at(0), 3);
}

} // namespace
} // namespace kelvora
