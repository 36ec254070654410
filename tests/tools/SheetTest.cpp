/*
 * Writes small recipes and drawings into a scratch folder, makes sheets from them, and checks the
 * property lists and pixels that come out. Most expected numbers follow from one drawing, a bar of
 * 4 by 3 points at y 2 on a canvas of 20 by 10, whose left edge the recipe chooses. Recipe,
 * drawings and output share the folder, so plain file names are enough.
 */
#include "tools/Sheet.h"

#include "engine/files/PropertyList.h"
#include "tests/tools/SourceFolder.h"
#include "tools/Files.h"

namespace kelvora::packager {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;

auto near(int level) {
    return testing::AllOf(testing::Ge(level - 6), testing::Le(level + 6));
}

/// Makes sheets, and reads them back with the engine's own readers.
class Sheets : public SourceFolder {
protected:
    // The base constructor has already written the palette, which gives `lamp`. A recipe must
    // supply `left`, while `opacity` falls back to 1.
    Sheets() {
        addDrawing("bar.svg", R"(<rect x="{{left}}" y="2" width="4" height="3" fill="{{lamp}}"
                                       opacity="{{value('opacity', 1)}}"/>)");
    }

    void make(std::string_view recipe) {
        Drawings drawings(folder.path());
        makeSheet(readRecipe(folder.write("recipe.xml", recipe), drawings.palette()), drawings,
                  folder.path());
    }

    PropertyList list() { return PropertyList::read((folder.path() / "s.plist").string()).value(); }

    std::string entry(const std::string& frame, const std::string& key) {
        return list().dictionaries.at("frames").dictionaries.at(frame).texts.at(key);
    }

    // Pixels lie row by row, four bytes each, in the order red, green, blue, alpha.
    std::vector<int> pixel(const std::string& file, int x, int y) {
        const auto image = kelvora::Image::read(folder.path() / file).value();
        const auto first = image.pixels.begin() + 4 * (y * image.width + x);
        return {first, first + 4};
    }
};

TEST_F(Sheets, RepeatTrimAndShareFrames) {
    // Over four frames `t` runs from 0 to 0.75 and not to 1: the last bar stands at 2 + 8 * 0.75 =
    // 8 points, or pixel 16, and the clear pixel before it makes the offset 15.
    make(R"(<sheet name="s.plist" texture="s.tex" scale="2" half="false">
              <frame name="bar_{{pad(n, 2)}}" source="bar.svg" from="3" to="6" left="{{2 + 8 * t}}"/>
            </sheet>)");

    EXPECT_EQ(list().texts.at("texture"), "s.tex");
    EXPECT_EQ(list().numbers.at("scale"), 2);
    EXPECT_EQ(list().dictionaries.at("frames").dictionaries.size(), 4u);
    EXPECT_EQ(entry("bar_03", "size"), "40,20");
    EXPECT_EQ(entry("bar_03", "offset"), "3,3");
    EXPECT_EQ(entry("bar_06", "offset"), "15,3");
    // The bar is the same wherever it stands: 8 by 6 pixels and a clear one all round.
    EXPECT_EQ(entry("bar_03", "rect"), "0,0,10,8");
    EXPECT_EQ(entry("bar_06", "rect"), "0,0,10,8");
    EXPECT_THAT(pixel("s.tex", 1, 1), ElementsAre(0xff, 0xc8, 0x66, 255));
}

TEST_F(Sheets, AtScaleTwoComeWithAHalfInWhichFramesLieOnWholePixels) {
    // The bar covers pixels 5 to 13 across and 4 to 10 down. With its clear pixel that is 4 to 14
    // and 3 to 11, and widening to even numbers makes it 2 to 12 down, hence 10 by 10 at 4,2.
    make(R"(<sheet name="s.plist" texture="s.png" scale="2">
              <frame name="bar" source="bar.svg" left="2.5"/>
            </sheet>)");

    EXPECT_EQ(list().texts.at("halfPrefix"), "half_");
    EXPECT_EQ(entry("bar", "offset"), "4,2");
    EXPECT_EQ(entry("bar", "rect"), "0,0,10,10");
    // In the half the bar starts at 2.5 and the frame at 2, so the first column is half covered
    // and the next one fully.
    EXPECT_THAT(pixel("half_s.png", 0, 1), ElementsAre(0xff, 0xc8, 0x66, 128));
    EXPECT_THAT(pixel("half_s.png", 1, 1), ElementsAre(0xff, 0xc8, 0x66, 255));
}

TEST_F(Sheets, KeepUntrimmedEmptyAndSeparateFrames) {
    make(R"(<sheet name="s.plist" texture="s.png">
              <frame name="whole" source="bar.svg" left="2" trim="false"/>
              <frame name="empty" source="bar.svg" left="2" opacity="0"/>
              <frame name="photo" source="bar.svg" left="2" opacity="0.5" file="photo.jpg"/>
            </sheet>)");

    EXPECT_THAT(entry("whole", "rect"), testing::EndsWith(",20,10"));
    EXPECT_THAT(entry("empty", "rect"), testing::EndsWith(",1,1"));
    EXPECT_EQ(entry("photo", "file"), "photo.jpg");
    EXPECT_EQ(entry("photo", "rect"), "0,0,20,10");
    // JPEG has no alpha, so half opacity shows as half the colour: 255, 200 and 102 become about
    // 128, 100 and 51.
    EXPECT_THAT(pixel("photo.jpg", 3, 3), ElementsAre(near(128), near(100), near(51), 255));
}

TEST_F(Sheets, PicturesHaveStraightAlphaAndNoDarkFringe) {
    make(R"(<pictures><picture name="p.png" source="bar.svg" left="2" opacity="0.5"/></pictures>)");
    EXPECT_THAT(pixel("p.png", 2, 2), ElementsAre(255, near(0xc8), near(0x66), near(128)));
    EXPECT_THAT(pixel("p.png", 1, 2), ElementsAre(255, _, _, 0));
}

TEST(Stamps, RemoveTheirFilesButNotThoseThatAnotherRecipeHasTakenOver) {
    const TemporaryDirectory folder;
    const auto own = folder.write("own.png", ""), moved = folder.write("moved.png", "");
    const auto stamp = folder.path() / ".recipe.stamp";
    writeStamp(stamp, std::vector<std::string>{"own.png", "moved.png", "absent.png"});
    // Set by hand, since files written in quick succession may carry equal times, and an equal
    // time counts as the recipe's own.
    last_write_time(moved, last_write_time(stamp) + std::chrono::seconds(1));

    removeStamped(stamp);
    EXPECT_FALSE(exists(own));
    EXPECT_TRUE(exists(moved));
}

TEST_F(Sheets, FaultyRecipesAreRefused) {
    // The first three recipes lack `left` as well, so they also prove that names and ranges are
    // checked before a drawing is filled in.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<frame name="a" source="bar.svg" from="1" to="2"/>)", "a: the name is used twice"},
        {R"(<frame name="a" source="bar.svg" file="s.png"/>)", "s.png is used twice"},
        {R"(<frame name="a" source="bar.svg" from="2" to="1"/>)", "'to' is less than 'from'"},
        {R"(<frame name="a"/>)", "needs the attribute 'source'"},
        {R"(<frame name="a" source="bar.svg"/>)", "no value 'left'"},
        {R"(<picture name="a" source="bar.svg"/>)", "expected <frame>"},
    };
    for (const auto& bad : cases) {
        const auto recipe =
            fmt::format(R"(<sheet name="s.plist" texture="s.png">{}</sheet>)", bad.first);
        EXPECT_THAT(faultOf([&] { make(recipe); }),
                    testing::AllOf(HasSubstr("recipe.xml:1"), HasSubstr(bad.second)));
    }
}

} // namespace
} // namespace kelvora::packager
