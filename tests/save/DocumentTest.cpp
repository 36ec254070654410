/*
 * Checks the document behind a save: the XML it writes, the texts it gives back, and what it makes
 * of XML that was edited by hand or is broken. The setters work in memory, and the tests look at
 * the disk after a flush or a saveFileTo. Reads pass a default that differs from the expected
 * value wherever a missing key could be mistaken for a found one.
 */
#include "tests/save/SaveTest.h"
#include "tests/support/Shell.h"

namespace kelvora {
namespace {

using namespace std::string_literals;

class DocumentTest : public SaveTest {
protected:
    bool load(std::string_view xml) {
        return writeArchive(path, xml) && document.openFileWithAppID(path, PASSWORD, true);
    }

    const std::filesystem::path path = saveFile("1_0_0_3");
    GameDataOperate document;
};

TEST_F(DocumentTest, WritesOneElementForEachKeyInOrderOfFirstWriting) {
    ASSERT_TRUE(document.openFileWithAppID(path, PASSWORD, true));
    document.setIntegerForKey("miners", 1);
    document.setBoolForKey("sound", true);
    document.setFloatForKey("share", 0.25f);
    document.setStringForKey("name", "<é&>");
    // The second write replaces the value, but the element keeps its first place.
    document.setIntegerForKey("miners", -20);
    // A key with spaces cannot name an element, so it is dropped and must not appear in the
    // output.
    document.setIntegerForKey("not a name", 3);
    EXPECT_EQ(disk(), Disk{});

    ASSERT_TRUE(document.saveFileTo(saveFile("1_0_0_4")));
    const ShellResult entry =
        runShell(directory(), "unzip -p -P open.sesame GameData_1_0_0_4.xml GameData_1_0_0_4.xml");
    EXPECT_EQ(entry.output, R"(<?xml version="1.0" encoding="UTF-8"?>
<Root>
  <miners>-20</miners>
  <sound>true</sound>
  <share>0.250000</share>
  <name>&lt;é&amp;&gt;</name>
</Root>
)");
}

TEST_F(DocumentTest, AnyTextComesBackUnchanged) {
    // Besides markup and white space, these hold characters that XML forbids and bytes that are
    // not valid UTF-8: a surrogate, an overlong form, a value past U+10FFFF and a sequence cut
    // short. The s suffix keeps the text beyond its null character.
    std::vector<std::string> texts{
        "",
        "  ",
        " Ann ",
        "a&b;<c>",
        "&amp;&#65;&x;",
        "]]><!--",
        "\"'%s%n",
        "\r\n\t\r",
        "Zoë 玉石 💎",
        "\uFEFF\u0085\u2028\uFFFD",
        "\uFFFF",
        "a\0b"s,
        "\xED\xA0\x80",
        "\xC0\x80",
        "\xF4\x90\x80\x80",
        "cut \xE7\x8E",
        "<!DOCTYPE x>",
        "</name></Root>",
    };
    // Each byte from 128 on is invalid UTF-8 when it stands alone like this. Zero is covered
    // above.
    for (int byte = 1; byte < 256; ++byte)
        texts.push_back("a"s + static_cast<char>(byte) + "z");
    ASSERT_TRUE(document.openFileWithAppID(path, PASSWORD, true));
    for (const std::string& text : texts) {
        document.setStringForKey("name", text);
        // A second key shows that the text did not spill into the element behind it.
        document.setIntegerForKey("after", 7);
        ASSERT_TRUE(document.flush() && document.openFileWithAppID(path, PASSWORD, false));
        EXPECT_EQ(document.getStringForKey("name", "missing"), text);
        EXPECT_EQ(document.getIntegerForKey("after", 0), 7);
    }
}

TEST_F(DocumentTest, ReadsAHandEditedFileForgivingly) {
    ASSERT_TRUE(load("<Root>stray<!-- note --><empty/><number>12abc</number><flag>TRUE</flag>"
                     "<twice>1</twice><twice>2</twice><real>1.5e1</real><cut>9</cut></Root>"));
    // An empty element counts as present, so it reads as 0, false or an empty text and not as the
    // default.
    EXPECT_EQ(document.getIntegerForKey("empty", 5), 0);
    EXPECT_EQ(document.getBoolForKey("empty", true), false);
    EXPECT_EQ(document.getStringForKey("empty", "default"), "");
    EXPECT_EQ(document.getIntegerForKey("number", 5), 12);
    // Only the exact spelling counts as true. The default is true here, so the false must come
    // from the file.
    EXPECT_EQ(document.getBoolForKey("flag", true), false);
    EXPECT_EQ(document.getFloatForKey("real", 0), 15);
    EXPECT_EQ(document.getIntegerForKey("cut", 5), 9);
    EXPECT_EQ(document.getIntegerForKey("Number", 5), 5);
    EXPECT_EQ(document.getIntegerForKey("comment", 5), 5);
    EXPECT_EQ(document.getIntegerForKey("twice", 5), 1);
    // Of two equal keys the first is read, so the setter has to change that one, or the next read
    // would still give 1.
    document.setIntegerForKey("twice", 3);
    EXPECT_EQ(document.getIntegerForKey("twice", 5), 3);
}

TEST_F(DocumentTest, AFileWithoutADocumentIsLeftAlone) {
    for (const char* xml :
         {"", "no markup", "<?xml version='1.0'?>",
          "<!DOCTYPE Root [<!ENTITY e '1'>]><Root><key>&e;</key></Root>", "<Root><key>1</key>",
          "<Root><key>1</Root>", "<Root><key>1</key></Root><Root/>", "<Root>&nbsp;</Root>"}) {
        EXPECT_FALSE(load(xml)) << xml;
        document.setIntegerForKey("key", 2);
        // Without an open document the set is dropped, so the default comes back and not 2.
        EXPECT_EQ(document.getIntegerForKey("key", 5), 5);
        EXPECT_FALSE(document.flush());
        // This also proves that load failed at opening and not at writing the archive.
        EXPECT_EQ(readArchive(path), xml);
    }
}

} // namespace
} // namespace kelvora
