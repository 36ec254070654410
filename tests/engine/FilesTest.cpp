/*
 * Feeds missing, damaged and sound files to the loaders of images, sheets, scenes and audio, and
 * checks what they return and what they log. Each test starts from the sample package and may
 * write its own files beside it. Expected errors are matched as a whole list, so a surplus line
 * fails a test as a missing one does.
 */
#include "engine/reader/SceneReader.h"
#include "engine/sdl/MixerAudio.h"
#include "tests/engine/StageTest.h"

#include <cstdlib>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

class FilesTest : public StageTest {
protected:
    FilesTest() { useSamplePackage(); }
};

TEST_F(FilesTest, WhatIsMissingOrDamagedGivesOneLineThatNamesIt) {
    package.write("cut.plist", "<plist><dict><key>frames");
    package.write("cut.scnb", "<scene><layer>");
    package.write("odd.scnb", "<scene><layer x='far'/></scene>");
    package.write("class.scnb", "<scene><layer class='Unknown'/></scene>");
    package.write("bare.plist", sheetList("gone.png"));
    const auto addSheet = [](const char* name) { SpriteFrameCache::shared().addSheet(name); };
    const auto readScene = [](const char* name) { EXPECT_EQ(SceneReader().read(name), nullptr); };
    // Each name is the text sought in the error and, but for the last case, also the input: there
    // the list can be read and only its image is gone.
    const std::pair<const char*, std::function<void(const char*)>> cases[] = {
        {"no frame", [&](const char* name) { stage->addChild(Sprite::fromFrame(name)); }},
        {"none.png", [&](const char* name) { stage->addChild(Sprite::fromFile(name)); }},
        {"No Font", [&](const char* name) { add<Label>("text", name, 20.0f); }},
        {"none.plist", addSheet},
        {"cut.plist", addSheet},
        {"none.scnb", readScene},
        {"cut.scnb", readScene},
        {"odd.scnb", readScene},
        {"class.scnb", readScene},
        {"gone.png",
         [&](const char*) { add<Sprite>()->setFrame(readSheet("bare.plist").at("red")); }}};
    for (const auto& [name, use] : cases) {
        // Used twice and then drawn, a bad name must still leave a single line, so a failure may
        // not be logged again on the next try.
        use(name);
        use(name);
        draw();
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(name)));
    }
}

TEST_F(FilesTest, OnlyPngAndJpegOfASaneSizeAreDecoded) {
    const std::string png = *files::read(package.path() / "sheet.png");
    // The s suffix keeps the zero bytes, at which a plain literal would be cut short.
    const std::string hugeJpeg = "\xff\xd8\xff\xe0\0\2\xff\xc0\0\x11\x08\xff\xff\xff\xff"s;
    // The contents refused as too large do not hold the pixels they announce, yet the reason is
    // not damage: size has to be judged before decoding.
    const std::pair<std::string, const char*> cases[] = {
        {"BM" + std::string(100, '\1'), "neither"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", "neither"},
        {"\xff\xd8\xff", "neither"},
        {std::string(png).replace(16, 4, "\0\1\0\0"s), "too large"},
        {hugeJpeg, "too large"},
        {png.substr(0, png.size() / 2), "damaged"}};
    int number = 0;
    for (const auto& [content, reason] : cases) {
        // The file names are bare numbers without an extension, so only the content can tell the
        // format.
        EXPECT_FALSE(Image::read(package.write(std::to_string(++number), content)));
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(reason))) << number;
    }
    EXPECT_EQ(Image::read(package.write("any.name", png)).value().width, 8);
}

TEST_F(FilesTest, ASceneFileBuildsItsTreeAndBindsItToTheRoot) {
    struct Root : Layer, SceneFileRoot {
        bool bindMember(std::string_view name, Node* node) override {
            // False for a name that is already taken; the first node stays bound.
            return members.emplace(name, node).second;
        }
        MenuItem::Handler resolveHandler(std::string_view name) override {
            // Copies the name, since the handler runs at a later tap, when the view may no longer
            // be valid.
            return [this, name = std::string(name)](Object*) { calls.push_back(name); };
        }
        void onFileRead() override { calls.push_back(fmt::format("read {}", members.size())); }

        StringMap<Node*> members;
        std::vector<std::string> calls;
    };
    package.write("dialog.scnb", R"(<scene><layer class="Root">
        <sprite member="picture" frame="red" x="50%" y="100% - 60" z="2" anchor="0,1" scale="2"/>
        <menu><button member="ok" normal="red" selected="green" handler="pressed" x="40" y="40"/></menu>
        <fill member="dim" width="50%" colour="#102030" opacity="99" visible="false"/>
        </layer></scene>)");
    SceneReader reader;
    // Has to come before read, which needs it for the class that the file names.
    reader.registerLoader("Root", [] { return make<Root>(); });
    auto* root = dynamic_cast<Root*>(reader.read("dialog.scnb"));
    ASSERT_NE(root, nullptr);
    stage->addChild(root);
    tap(root->members.at("ok"));

    EXPECT_THAT(root->calls, ElementsAre("read 3", "pressed"));
    // With a stage of 640 by 960, 50% is 320 and 100% - 60 is 900; the anchor puts the top edge
    // there, so the 40 high sprite begins at 860.
    EXPECT_EQ(root->members.at("picture")->getBoundingBox(), (Rect{320, 860, 40, 40}));
    // Though written first in the file, picture comes last because of its z of 2.
    EXPECT_EQ(root->getChildren().back(), root->members.at("picture"));
    const Node* dim = root->members.at("dim");
    EXPECT_EQ(dim->getContentSize(), (Size{320, 960}));
    EXPECT_EQ(dim->getColour(), (Colour{0x10, 0x20, 0x30}));
    EXPECT_EQ(dim->getOpacity(), 99);
    EXPECT_FALSE(dim->isVisible());
}

TEST_F(FilesTest, TheMixerPlaysWhatItCanLoadAndIsAbsentWithoutADevice) {
    // SDL looks at this variable when audio is opened, so it is set before each attempt.
    setenv("SDL_AUDIODRIVER", "no such driver", 1);
    EXPECT_EQ(openMixerAudio(), nullptr);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto mixer = openMixerAudio();
    ASSERT_NE(mixer, nullptr);
    // Eight seconds of 8-bit mono at 8 kHz.
    package.write("hum.wav", "RIFF\x24\0\1\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0"
                             "\1\0\x08\0data\0\0\1\0"s +
                                 std::string(0x10000, '\x80'));
    // More copies than there are channels: old ones make way.
    for (Audio::EffectId expected = 1; expected < 100; ++expected)
        ASSERT_EQ(mixer->playEffect("hum.wav"), expected);

    EXPECT_EQ(mixer->playEffect("none.wav"), 0u);
    // This file exists but holds no sound, while none.wav is not there at all.
    mixer->playMusic("sheet.plist");
    // Two lines in all: neither the absent device nor the copies that made way were logged as
    // errors.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("none.wav"), HasSubstr("sheet.plist")));
}

} // namespace
} // namespace kelvora
