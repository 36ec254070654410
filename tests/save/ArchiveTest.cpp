/*
 * Checks our archives against the zip and unzip commands in both directions, and then against
 * wrong passwords, damage, oversized entries and archives without an entry. The tests share one
 * archive path in the fixture's directory, where the shell commands run too, so a bare save.zip in
 * a command means the same file. A refused read gives an empty optional, which differs from an
 * entry that holds an empty text.
 */
#include "tests/save/SaveTest.h"
#include "tests/support/Shell.h"

#include <ctime>

namespace kelvora {
namespace {

using testing::Contains;
using testing::ContainsRegex;

class ArchiveTest : public SaveTest {
protected:
    static std::string lines(int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += fmt::format("<line>{}</line>\n", i * 7919 % 100'003);
        return text;
    }

    ShellResult shell(const std::string& command) const { return runShell(directory(), command); }

    const std::filesystem::path archive = directory() / "save.zip";
};

TEST_F(ArchiveTest, UnzipOpensWhatWeWrite) {
    // The last is larger than minizip's buffers.
    for (const std::string& content : {lines(0), lines(1), lines(50'000)}) {
        ASSERT_TRUE(writeArchive(archive, content));
        const ShellResult opened = shell("unzip -p -P open.sesame save.zip");
        // Compared inside EXPECT_TRUE, so that a failure prints 200 characters and not the whole
        // text.
        EXPECT_TRUE(opened.succeeded && opened.output == content) << opened.output.substr(0, 200);
        EXPECT_TRUE(readArchive(archive) == content);
    }
    EXPECT_FALSE(shell("unzip -t -P wrong save.zip").succeeded);

    ASSERT_TRUE(writeArchive(archive, "in the clear", ""));
    EXPECT_EQ(shell("unzip -p save.zip").output, "in the clear");
}

TEST_F(ArchiveTest, WeOpenWhatZipWrites) {
    writableDirectory.write("first", "another entry");
    for (const std::string& content : {lines(0), lines(1), lines(50'000)}) {
        writableDirectory.write("entry", content);
        // Stored without compression, packed hardest without extra attributes, and with another
        // entry in front, where the read still has to give the content of "entry".
        for (const char* arguments : {"entry", "-0 entry", "-9 -X entry", "first entry"}) {
            // The old archive is removed first, since zip would otherwise update it and keep its
            // entries.
            const ShellResult made =
                shell(fmt::format("rm -f save.zip && zip -P open.sesame save.zip {}", arguments));
            ASSERT_TRUE(made.succeeded) << made.output;
            EXPECT_TRUE(readArchive(archive) == content) << arguments << ", " << content.size();
        }
    }
}

TEST_F(ArchiveTest, HoldsOneDatedEntryAndNothingElse) {
    // Longer than the archive that replaces it, so that any bytes left over from the old file
    // would show.
    writableDirectory.write("save.zip", std::string(5000, 'x'));
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(writeArchive(archive, lines(10)));
    const std::time_t after = std::time(nullptr);

    const std::string report = shell("unzip -Z -v save.zip").output;
    for (const char* line : {"contains 1 entry", "There is no zipfile comment", "method: +deflated",
                             "sub-type .deflation.: +maximum", "security status: +encrypted",
                             "length of extra field: +0 bytes", "There is no file comment"})
        EXPECT_THAT(report, ContainsRegex(line));

    ASSERT_TRUE(shell("unzip -P open.sesame save.zip -d out").succeeded);
    const std::time_t dated = std::stol(shell("stat -c %Y out/save.zip").output);
    // A zip entry's basic time counts in steps of two seconds, so a file written at second 101 may
    // be dated 100. Hence the one second of slack below.
    EXPECT_TRUE(dated >= before - 1 && dated <= after) << dated << " against " << before;
}

TEST_F(ArchiveTest, AWrongPasswordGivesNothing) {
    ASSERT_TRUE(writeArchive(archive, lines(10)));
    EXPECT_EQ(readArchive(archive, "open.sesamE"), std::nullopt);
    EXPECT_EQ(readArchive(archive, ""), std::nullopt);
    EXPECT_THAT(getLog(), Contains("Failed to reading zip file"));
    ASSERT_TRUE(writeArchive(archive, lines(10), ""));
    EXPECT_EQ(readArchive(archive), std::nullopt) << "a plain archive cannot stand in for a save";
}

TEST_F(ArchiveTest, DamageNeverGivesOtherContent) {
    const std::string content = lines(10);
    ASSERT_TRUE(writeArchive(archive, content));
    const std::string whole = *files::read(archive);
    // Reads from memory, so the many damaged variants below need no file each.
    const auto read = [](const std::string& bytes) {
        zipUtility reader;
        return reader.unzipOpenMemory(bytes, PASSWORD) ? reader.unzipFileToMemory() : std::nullopt;
    };
    // Without this check, a reader that refused everything would pass all that follows.
    ASSERT_EQ(read(whole), content);
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // A refusal passes, because value_or then supplies the expected content, and so does the
        // right content. Only a different text fails.
        EXPECT_EQ(read(whole.substr(0, at)).value_or(content), content) << "cut at " << at;
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = whole;
            // The shift binds tighter than the exclusive or: for bit 3, 'P' (0x50) becomes 0x58.
            flipped[at] = static_cast<char>(flipped[at] ^ 1 << bit);
            EXPECT_EQ(read(flipped).value_or(content), content) << "byte " << at << " bit " << bit;
        }
    }
}

TEST_F(ArchiveTest, RefusesAnOversizedEntryInBothDirections) {
    const std::string huge(zipUtility::SIZE_LIMIT + 1, 'x');
    EXPECT_FALSE(writeArchive(archive, huge));
    // Our writer refuses this size, so zip has to make the archive that puts the reader's own
    // limit to the test.
    writableDirectory.write("entry", huge);
    ASSERT_TRUE(shell("zip -P open.sesame save.zip entry").succeeded);
    EXPECT_FALSE(readArchive(archive).has_value());
}

TEST_F(ArchiveTest, AnArchiveWithoutAnEntryIsNeitherWrittenNorRead) {
    ASSERT_TRUE(writeArchive(archive, "kept"));
    zipUtility empty;
    ASSERT_TRUE(empty.createZipFile(archive, PASSWORD));
    // Creating succeeds and only closing reports the missing entry. The archive that already stood
    // at this path has to survive that.
    EXPECT_FALSE(empty.closeZipFile());
    EXPECT_EQ(readArchive(archive), "kept");

    // The first name is the archive, the second its only entry, which bears the archive's file
    // name.
    ASSERT_TRUE(shell("zip -d save.zip save.zip").succeeded);
    EXPECT_EQ(readArchive(archive), std::nullopt);
}

} // namespace
} // namespace kelvora
