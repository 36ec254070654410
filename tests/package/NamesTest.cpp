/*
 * Holds the package to the names that the game asks for. SetUp reads the sheets of the package
 * directory into one table of frames by name, and both tests work from that table. The first takes
 * each resource key of the mapping: a key that fits a pattern is filled with the numbers of that
 * pattern, while another must name a frame or a file as it stands. The second loads the textures
 * behind the frames and compares sizes.
 */
#include "Classes/core/Services.h"
#include "engine/files/Files.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/package/Mapping.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <regex>

namespace kelvora {
namespace {

struct Pattern {
    const char* keys; // a regular expression
    // Both ends are included.
    int first, last;
    // Asks also that the digits 0 to 9 share one width.
    bool digits = false;
};

// The numbers that the game fills each pattern with.
constexpr Pattern PATTERNS[] = {
    {"play_effect_special|play_fire_guang", 1, 30},
    {"play_fire_.*", 1, 1}, // a fire burns through as many frames as there are
    {"play_mask_.*", 1, 3},
    {"play_explosion_.*", 2, 4},
    {"play_item_rearrangement", 1, 2},
    {"play_animate_standby", 1, 100},
    {"play_animate_head", 1, 16},
    {"play_animate_(walk|backward|push)", 1, 8},
    {"play_animate_dig", 1, 10},
    {"play_animate_flash", 1, 11},
    {"play_animate_cart|play_item_bar_flash", 1, 6},
    {"play_bg_(desk|top)", 1, 8},
    {"play_number_level", 0, 99},
    {"play_number_add_score", 0, 10, true}, // 10 is the plus sign
    {"play_number_(score|continue|level_small)|play_miner_number", 0, 9, true},
};

// What the code names without a key.
constexpr const char* DIRECT_NAMES[] = {
    "splash.png",
    "ANTQUAB.TTF",
    "Arial.ttf",
    "Cambria18.fnt",
    "gameitemposition.plist",
    "askForHelp.plist",
    "playPageDownBG1.plist",
    "helpPageItems2.plist",
    "helpPageItems2.pvr.ccz",
    "play_tips_needhelp.png",
    "play_tips_dontneedhelp.png",
    "play_tips_buyminers.png",
    "help_flash_worker1.png",
    "help_flash_worker2.png",
    "help_flash_worker3.png",
    "help_flash_worker4.png",
    "help_flash_worker5.png",
    "mainScene.scnb",
    "rateusScene.scnb",
    "helpScene.scnb",
    "helpContent.scnb",
    "pauseScene.scnb",
    "gameoverScene.scnb",
};

// The first match wins, so the order of the table counts: "play_fire_guang" also fits
// "play_fire_.*", and gets its 30 frames only because its own row stands above. The whole key has
// to match. Null means that the name is used as it is.
const Pattern* patternOf(const std::string& key) {
    const auto found = std::ranges::find_if(
        PATTERNS, [&](const Pattern& it) { return std::regex_match(key, std::regex(it.keys)); });
    return found == std::end(PATTERNS) ? nullptr : found;
}

class Package : public EngineTest {
protected:
    void SetUp() override {
        for (const auto& file : std::filesystem::directory_iterator(files::getPackageDirectory()))
            if (isSheet(file.path()))
                addFrames(file.path().filename().string());
    }

    // All sheets share one cache, so two may hold the same name only for the same picture.
    void addFrames(const std::string& sheet) {
        // A name seen before keeps its first frame, and the newcomer is measured against it; a new
        // name is compared with itself and passes.
        for (const auto& [name, frame] : readSheet(sheet)) {
            const Ref<SpriteFrame>& first = frames.emplace(name, frame).first->second;
            EXPECT_EQ(frame->size, first->size) << name << " differs between two sheets";
        }
    }

    static bool isSheet(const std::filesystem::path& file) {
        // The extension is tested first, so that only property lists are parsed. Other lists share
        // these extensions, and only a sheet has "frames".
        return (file.extension() == ".plist" || file.extension() == ".fnt") &&
               PropertyList::read(file.string()).value().dictionaries.contains("frames");
    }

    void expectPresent(const std::string& name) {
        EXPECT_TRUE(frames.contains(name) || std::filesystem::is_regular_file(files::resolve(name)))
            << name << " is neither a frame nor a file";
    }

    void expectEveryNumber(const std::string& name, const Pattern& pattern) {
        // A failed ASSERT leaves this helper alone, so the caller goes on to the next key.
        ASSERT_THAT(name, testing::HasSubstr("%"));
        std::set<float> digitWidths;
        for (int number = pattern.first; number <= pattern.last; ++number) {
            const auto frame = frames.find(fillPattern(name, number));
            ASSERT_TRUE(frame != frames.end()) << name << " has no frame " << number;
            // Leaves out the plus sign: "play_number_add_score" has eleven frames, of which ten
            // are measured.
            if (pattern.digits && number <= 9)
                digitWidths.insert(frame->second->size.width);
        }
        // At most one, not exactly one, since the set stays empty for patterns without digits.
        EXPECT_LE(digitWidths.size(), 1u) << "the digits differ in width";
    }

    StringMap<Ref<SpriteFrame>> frames;
};

TEST_F(Package, EveryNameResolvesWithEveryNumberOfItsPattern) {
    const auto mapping = readMapping();
    // An empty mapping would pass the loop below without a single check.
    ASSERT_FALSE(mapping.empty());
    for (const auto& [key, name] : mapping) {
        SCOPED_TRACE(key);
        if (const Pattern* pattern = patternOf(key))
            expectEveryNumber(name, *pattern);
        else
            expectPresent(name);
    }
    for (const char* name : DIRECT_NAMES)
        expectPresent(name);
}

TEST_F(Package, EveryFrameLiesWithinATextureThatDecodes) {
    ASSERT_FALSE(frames.empty());
    for (const auto& [name, frame] : frames) {
        // The size is asked for only after the load has succeeded.
        ASSERT_TRUE(frame->texture->load()) << name;
        const Size texture = frame->texture->getPixelSize();
        EXPECT_LE(frame->pixels.x + frame->pixels.width, texture.width) << name;
        EXPECT_LE(frame->pixels.y + frame->pixels.height, texture.height) << name;
        // Not every texture has a half. Where there is one, it must be exact: 1024 pixels go with
        // 512.
        if (Texture* half = frame->texture->getHalf()) {
            ASSERT_TRUE(half->load()) << name;
            EXPECT_EQ(half->getPixelSize() * 2, texture) << name;
        }
    }
}

} // namespace
} // namespace kelvora
