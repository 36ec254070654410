/*
 * Tests the packing of images into one texture: each image comes back whole, equal ones share a
 * place, and the texture has a largest size. The test images carry their coordinates as colours,
 * so a picture shifted by a single pixel fails the comparison.
 */
#include "tools/Atlas.h"

#include "tests/tools/Faults.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kelvora::packager {
namespace {

// Every pixel differs from its neighbours, and `mark` tells one image from another.
Image patterned(int width, int height, int mark) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(mark), 255};
    return image;
}

Atlas pack(const std::vector<Image>& images) {
    std::vector<const Image*> pointers;
    for (const Image& image : images)
        pointers.push_back(&image);
    return packAtlas(pointers);
}

// Reads as a texture unit does, which stops at the texture's edge.
Pixel sample(const Image& image, int x, int y) {
    return image.at(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

TEST(Atlas, HoldsEveryImageWithItsOwnEdgeAroundItAndWastesLittle) {
    std::vector<Image> images;
    int area = 0;
    for (int i = 0; i < 60; ++i) {
        // The sizes vary from 20 to 109 wide and 20 to 89 high without chance: image 3 is 20 + 111
        // % 90 = 41 by 20 + 159 % 70 = 39.
        images.push_back(patterned(20 + i * 37 % 90, 20 + i * 53 % 70, i));
        area += images.back().width() * images.back().height();
    }
    const Atlas atlas = pack(images);

    for (size_t i = 0; i < images.size(); ++i) {
        const Box place = atlas.places[i];
        ASSERT_EQ(atlas.texture.cropped(place), images[i]);
        // Two pixels beyond each side must repeat the image's own edge, so that filtered drawing
        // picks up no colour from a neighbour.
        for (int y = -2; y < place.height + 2; ++y)
            for (int x = -2; x < place.width + 2; ++x)
                ASSERT_EQ(sample(atlas.texture, place.x + x, place.y + y), sample(images[i], x, y));
    }
    EXPECT_LT(atlas.texture.width() * atlas.texture.height(), area * 1.35);
}

TEST(Atlas, StoresEqualImagesOnce) {
    const Atlas atlas = pack({patterned(8, 8, 1), patterned(8, 8, 2), patterned(8, 8, 1)});
    EXPECT_EQ(atlas.places[0], atlas.places[2]);
    EXPECT_NE(atlas.places[0], atlas.places[1]);
}

TEST(Atlas, FillsTheLargestTextureAndNoMore) {
    const Image whole = patterned(LARGEST_TEXTURE, LARGEST_TEXTURE, 1);
    // An image of the full size fits only if it needs no border at the texture's own edge.
    EXPECT_EQ(pack({whole}).texture.bounds(), whole.bounds());
    EXPECT_THAT(faultOf([&] {
                    pack({whole, patterned(1, 1, 2)});
                }),
                testing::HasSubstr("do not fit"));
}

} // namespace
} // namespace kelvora::packager
