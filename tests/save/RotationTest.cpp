#include "Classes/save/SaveFileName.h"
#include "tests/save/SaveTest.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class RotationTest : public SaveTest {
protected:
    /// Sets the value, and answers the files that this leaves.
    Disk set(GameDataMananger& store, int value) {
        EXPECT_TRUE(store.setIntegerForKey(KEY, value));
        return disk();
    }

    /// Files of version 1.0, by index.
    static Disk indexed(const std::map<int, int>& values) {
        Disk files;
        for (const auto& [index, value] : values)
            files["1_0_0_" + std::to_string(index)] = value;
        return files;
    }
};

TEST(SaveFileName, TagsHaveThreePartsAndStayInTheirDirectory) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.0", "1_0_0"},           {"2", "2_0_0"}, {"1.2.3", "1_2_3"}, {"1.2.3.4", "1_2_3"},
        {"1.0_rc/2", "1_0-rc-2_0"}, {"", "0_0_0"},
    };
    for (const auto& [version, tag] : cases)
        EXPECT_EQ(versionTagOf(version), tag);
}

TEST(SaveFileName, OrdersByNumbers) {
    const std::vector<std::string> oldestFirst{"GameData.bak", "GameData_1_0_0_9.xml",
                                               "GameData_1_0_0_12.xml", "GameData_1_9_0_7.xml",
                                               "GameData_1_10_0_0.xml"};
    for (int a = 0; a < std::ssize(oldestFirst); ++a) {
        for (int b = 0; b < std::ssize(oldestFirst); ++b)
            EXPECT_EQ(compareFileName(oldestFirst[a], oldestFirst[b]), std::clamp(a - b, -1, 1));
    }
}

// Tags that read as the same version order as one tag does, by the index.
TEST(SaveFileName, OrdersByTheNumberThatEachPartBeginsWith) {
    const struct {
        const char* older;
        const char* newer;
    } cases[] = {
        {"GameData_1_5_0_2.xml", "GameData_1_05_0_3.xml"},
        {"GameData_1_05_0_2.xml", "GameData_1_5_0_3.xml"},
        {"GameData_1_0-beta_0_9.xml", "GameData_1_0_0_12.xml"},
        {"GameData_1_0_0_9.xml", "GameData_1_0-beta_0_12.xml"},
        {"GameData_2_1_0b_7.xml", "GameData_2_2_0_0.xml"},
        {"GameData_2021_01_15_9.xml", "GameData_2021_02_01_0.xml"},
        {"GameData_1_0-rc-2_0_9.xml", "GameData_1_1_0_0.xml"},
        {"GameData_1_9_0_7.xml", "GameData_1_10b_0_0.xml"},
    };
    for (const auto& [older, newer] : cases) {
        EXPECT_EQ(compareFileName(older, newer), -1) << older << " before " << newer;
        EXPECT_EQ(compareFileName(newer, older), 1) << newer << " after " << older;
    }
    EXPECT_EQ(compareFileName("GameData_1_05_0_3.xml", "GameData_1_5_0_3.xml"), 0);
}

// The version text is the maker's free text. Each pair saves 42 under its first text and opens
// under its second, as after an update; where the tag's parts begin with numbers, the value is
// found, and so is each later one, whichever of the two versions runs.
TEST_F(RotationTest, AnUpdateFindsTheSavesOfAVersionTextWhosePartsBeginWithNumbers) {
    const struct {
        const char* before;
        const char* after;
        bool found = true;
    } updates[] = {
        {"1.05", "1.6"},
        {"1.0-beta", "1.0"},
        {"2.1.0b", "2.2"},
        {"1.0.0-beta", "1.0.0"},
        {"2021.01.15", "2021.02.01"},
        {"1.0_rc/2", "1.0"},
        {"1.0", "1.1"},
        // Their neighbours: back again, the same number written otherwise, a suffix that changes,
        // the edge of what fits.
        {"1.6", "1.05"},
        {"1.0", "1.0-beta"},
        {"01.0", "1.0"},
        {"1.0 beta", "1.0 beta 2"},
        {"1.0-rc-2", "1.0-rc-3"},
        {"3", "2147483647.0.0"},
        {"2147483647.2147483647.2147483647", "2147483647.2147483647.2147483647b"},
        // A part that begins with no number is found by its own version alone.
        {"v1.2", "v1.3", false},
        {"1.x", "1.0", false},
        {"2147483648.0", "2147483648.1", false},
    };
    for (const auto& update : updates) {
        SCOPED_TRACE(fmt::format("from \"{}\" to \"{}\"", update.before, update.after));
        layOut({});
        for (const int value : {40, 41, 42})
            EXPECT_TRUE(run(update.before)->setIntegerForKey(KEY, value));
        const Disk saved = disk();
        {
            const auto store = run(update.after);
            EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), update.found ? 42 : DEFAULT);
            EXPECT_TRUE(store->setIntegerForKey(KEY, 43));
        }
        EXPECT_EQ(run(update.after)->getIntegerForKey(KEY, DEFAULT), 43);
        if (update.found) {
            EXPECT_EQ(run(update.before)->getIntegerForKey(KEY, DEFAULT), 43) << "and back";
        } else {
            for (const auto& [name, value] : saved)
                EXPECT_EQ(disk()[name], value) << name << " is left as it was";
            EXPECT_EQ(run(update.before)->getIntegerForKey(KEY, DEFAULT), 42) << "and back";
        }
    }
}

TEST_F(RotationTest, ThreeLaunchesAndAnUpdate) {
    auto store = run();
    EXPECT_EQ(disk(), Disk{});
    EXPECT_EQ(set(*store, 1), indexed({{0, 1}, {1, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(set(*store, 2), indexed({{0, 2}, {1, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(set(*store, 3), indexed({{0, 2}, {1, 1}, {3, 1}, {4, 3}}));
    store.reset();
    EXPECT_EQ(disk(), indexed({{0, 2}, {1, 1}, {3, 1}, {4, 3}}));

    store = run();
    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 3);
    EXPECT_EQ(set(*store, 4), indexed({{0, 2}, {1, 1}, {4, 4}, {5, 4}}));
    EXPECT_EQ(set(*store, 5), indexed({{0, 2}, {1, 1}, {4, 4}, {5, 5}}));
    store.reset();

    EXPECT_EQ(set(*run(), 6), indexed({{0, 2}, {1, 1}, {5, 6}, {6, 6}}));

    store = run("1.1");
    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 6);
    EXPECT_EQ(disk(), indexed({{1, 1}, {5, 6}, {6, 6}}));
    EXPECT_EQ(set(*store, 7),
              (Disk{{"1_0_0_1", 1}, {"1_0_0_5", 6}, {"1_0_0_6", 7}, {"1_1_0_0", 7}}));
    store.reset();

    EXPECT_EQ(set(*run("1.1"), 8),
              (Disk{{"1_0_0_1", 1}, {"1_0_0_5", 6}, {"1_1_0_0", 8}, {"1_1_0_1", 8}}));
    EXPECT_EQ(set(*run("1.0"), 9),
              (Disk{{"1_0_0_1", 1}, {"1_0_0_5", 6}, {"1_1_0_1", 9}, {"1_1_0_2", 9}}))
        << "an older version goes on with the newer series";
}

TEST_F(RotationTest, FallsBackSlotBySlotAndMendsTheSlotsAbove) {
    const struct {
        std::map<int, int> before;
        int loaded;
        std::map<int, int> afterFirstSet, afterSecondSet;
    } cases[] = {
        {{{0, 0}, {1, 1}, {3, 3}, {4, DAMAGED}},
         3,
         {{0, 0}, {1, 1}, {3, 8}, {4, 8}},
         {{0, 0}, {1, 1}, {3, 8}, {4, 9}}},
        {{{0, 0}, {1, 1}, {3, DAMAGED}, {4, DAMAGED}},
         1,
         {{0, 0}, {1, 1}, {3, 8}, {4, 8}},
         {{0, 0}, {1, 1}, {3, 9}, {4, 9}}},
        {{{0, 0}, {1, DAMAGED}, {3, DAMAGED}, {4, DAMAGED}},
         0,
         {{0, 0}, {1, 8}, {3, 8}, {4, 8}},
         {{0, 0}, {1, 8}, {3, 9}, {4, 9}}},
        // With none to fall back on, the damaged ones are set aside, and the saves begin afresh.
        {{{0, DAMAGED}, {1, DAMAGED}, {3, DAMAGED}, {4, DAMAGED}},
         DEFAULT,
         {{0, 8}, {1, 8}, {3, 8}, {4, 8}},
         {{0, 9}, {1, 8}, {3, 8}, {4, 9}}},
    };
    for (const auto& test : cases) {
        layOut(indexed(test.before));
        const auto store = run();
        EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), test.loaded);
        EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr("GameData_1_0_0_4.xml")));
        Disk setAside;
        if (test.loaded == DEFAULT) {
            for (const auto& [index, value] : test.before)
                setAside[fmt::format("1_0_0_{}.xml", index)] = value;
        }
        const auto withSetAside = [&](const std::map<int, int>& values) {
            Disk files = indexed(values);
            files.insert(setAside.begin(), setAside.end());
            return files;
        };
        EXPECT_EQ(set(*store, 8), withSetAside(test.afterFirstSet));
        EXPECT_EQ(set(*store, 9), withSetAside(test.afterSecondSet));
    }
}

TEST_F(RotationTest, ACopyThatHadNoSlotIsTriedOnceTheFourNewestAreFoundDamaged) {
    layOut(indexed({{0, 7}, {1, DAMAGED}, {3, DAMAGED}, {4, DAMAGED}, {5, DAMAGED}}));
    auto store = run();
    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 7);
    EXPECT_EQ(takeErrors().size(), 4u);
    EXPECT_EQ(disk(), indexed({{0, 7}}));
    EXPECT_EQ(set(*store, 8), indexed({{0, 8}, {1, 8}}));
    store.reset();
    EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 8);
}

TEST_F(RotationTest, ATruncatedOrFlippedNewestFileGivesWayToTheNextCopy) {
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.clear(); },
        [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        // Near the end of the entry's data, where most of the document would still unpack.
        [](std::string& bytes) { bytes[bytes.rfind("PK\1\2") - 4] ^= 0x10; },
    };
    for (const auto& damage : damages) {
        layOut(indexed({{3, 3}, {4, 4}}));
        std::string bytes = *files::read(saveFile("1_0_0_4"));
        damage(bytes);
        writableDirectory.write("GameData_1_0_0_4.xml", bytes);
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 3);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("could not be read")));
    }
}

// A write that stopped half-way leaves no such file, but the archive keeps its checks whatever text
// it was given; the older complete copy must not be lost to what is left of a document.
TEST_F(RotationTest, AnIntactArchiveOfADocumentCutShortGivesWayToTheNextCopy) {
    layOut(indexed({{3, 3}, {4, 4}}));
    const std::string xml = *readArchive(saveFile("1_0_0_4"));
    const std::size_t end = xml.rfind("</Root>") + std::string_view("</Root>").size();
    for (std::size_t length = 0; length < end; ++length) {
        SCOPED_TRACE(xml.substr(0, length));
        layOut(indexed({{3, 3}}));
        ASSERT_TRUE(writeArchive(saveFile("1_0_0_4"), xml.substr(0, length)));
        const auto store = run();
        EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 3);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("could not be read")));
        EXPECT_EQ(set(*store, 8), indexed({{0, 8}, {1, 8}, {3, 8}, {4, 8}}));
    }
}

// With few files, a spare slot's name can be another slot's too, or outrank the file being written.
TEST_F(RotationTest, TheLastSetIsFoundAgainWhateverFilesTheRunBeganWith) {
    const std::string names[] = {"0_9_0_5", "1_0_0_0", "1_0_0_1", "1_0_0_2", "1_0_0_3", "2_0_0_0"};
    for (unsigned chosen = 0; chosen < 1u << std::size(names); ++chosen) {
        Disk before;
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (chosen >> i & 1)
                before[names[i]] = 0;
        }
        SCOPED_TRACE(testing::PrintToString(before));
        layOut(before);
        auto store = run();
        for (int value = 1; value <= 4; ++value)
            EXPECT_EQ(set(*store, value).rbegin()->second, value);
        store.reset();
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 4);
    }
}

// Any name that a save aims at may be taken by a folder: the save steps over it, and the next
// launch still finds the last set, after an update too.
TEST_F(RotationTest, TheLastSetIsFoundAgainWhateverFoldersStandAmongTheFiles) {
    const std::string names[] = {"1_0_0_0", "1_0_0_1", "1_0_0_2", "1_0_0_3"};
    enum Standing { nothing, file, folder, kinds };
    int combinations = 1;
    for (std::size_t i = 0; i < std::size(names); ++i)
        combinations *= kinds;
    for (const bool updated : {false, true}) {
        for (int chosen = 0; chosen < combinations; ++chosen) {
            Disk before;
            if (updated)
                before["0_9_0_5"] = 0;
            std::vector<std::string> folders;
            for (int i = 0, rest = chosen; i < std::ssize(names); ++i, rest /= kinds) {
                if (rest % kinds == file)
                    before[names[i]] = 0;
                else if (rest % kinds == folder)
                    folders.push_back(names[i]);
            }
            SCOPED_TRACE(testing::PrintToString(before) + " and folders " +
                         testing::PrintToString(folders));
            layOut(before);
            for (const std::string& name : folders)
                fs::create_directory(saveFile(name));
            auto store = run();
            for (int value = 1; value <= 3; ++value)
                EXPECT_EQ(set(*store, value).rbegin()->second, value);
            store.reset();
            EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 3);
        }
    }
}

TEST_F(RotationTest, KeepsTheFourNewestAndLeavesOtherFilesAlone) {
    layOut(indexed({{1, 1}, {2, 2}, {8, 8}, {9, 9}, {10, 10}, {12, 12}}));
    // Names near the pattern, some of which would sort newest.
    const std::string others[] = {"json.text",
                                  "GameData backup notes.txt",
                                  "GameData.bak",
                                  "GameData_1_0_0_99.xml.old",
                                  "GameData_1_0_0_30 copy.xml",
                                  "GameData_1_0_0_031.xml",
                                  "MyGameData_1_0_0_32.xml",
                                  "GameData_1.5_0_0_33.xml",
                                  "GameData_1_0_0_-1.xml"};
    for (const std::string& name : others)
        writableDirectory.write(name, "the player's");
    fs::create_directory(directory() / "backup");
    for (int index = 20; index < 25; ++index)
        writableDirectory.write(fmt::format("backup/GameData_1_0_0_{}.xml", index), "a copy");

    const auto store = run();
    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 12);
    for (const std::string& name : others) {
        EXPECT_EQ(files::read(directory() / name), "the player's") << name;
        fs::remove(directory() / name);
    }
    EXPECT_EQ(disk(), indexed({{8, 8}, {9, 9}, {10, 10}, {12, 12}}));
    EXPECT_EQ(set(*store, 13), indexed({{8, 8}, {9, 9}, {12, 13}, {13, 13}}));
}

// A save's tag has three parts that each begin with a decimal number that fits where it is read,
// and its index is a decimal number as it is written, without a sign or a leading zero, that fits
// too. Each name here holds an older copy: a look-alike may neither be loaded nor push a real one
// out, and a save counts by its numbers.
TEST_F(RotationTest, OnlyANameWhosePartsAllReadBackAsThemselvesIsASave) {
    constexpr int OLDER = 5;
    constexpr int NEWEST = 9;
    const struct {
        const char* name;
        bool isSave;
        int loaded;
    } cases[] = {
        {"GameData_my_notes_here_1.xml", false, NEWEST},
        {"GameData_backup_1_0_0.xml", false, NEWEST},
        {"GameData_4294967297_0_0_9.xml", false, NEWEST},
        {"GameData_2147483648_0_0_9.xml", false, NEWEST},
        {"GameData_1_2147483648-beta_0_9.xml", false, NEWEST},
        {"GameData_1_0_0_2147483648.xml", false, NEWEST},
        {"GameData_1_0_0_4294967305.xml", false, NEWEST},
        {"GameData_1_0_0_09.xml", false, NEWEST},
        {"GameData_1_0_0_+9.xml", false, NEWEST},
        {"GameData_-1_0_0_9.xml", false, NEWEST},
        {"GameData_+1_0_0_9.xml", false, NEWEST},
        {"GameData_ 1_0_0_9.xml", false, NEWEST},
        {"GameData_v1_0_0_9.xml", false, NEWEST},
        {"GameData__0_0_9.xml", false, NEWEST},
        {"GameData_1__0_9.xml", false, NEWEST},
        {"GameData_1_0__9.xml", false, NEWEST},
        {"GameData_1.5_0_0_10.xml", false, NEWEST},
        {"GameData_1_0_0_0_9.xml", false, NEWEST},
        // A part that begins with a number counts by that number, whatever follows it.
        {"GameData_01_0_0_10.xml", true, OLDER},
        {"GameData_1_00_0_5.xml", true, NEWEST},
        {"GameData_2027_01_05_1.xml", true, OLDER},
        {"GameData_1_0_0x1_10.xml", true, OLDER},
        {"GameData_1_0-rc_0_5.xml", true, NEWEST},
        {"GameData_1_9-rc_0_0.xml", true, OLDER},
        // The edges of what fits, which the rotation counts on from.
        {"GameData_1_0_0_2147483647.xml", true, OLDER},
        {"GameData_1_0_0_2147483646.xml", true, OLDER},
        {"GameData_2147483647_0_0_0.xml", true, OLDER},
        {"GameData_2147483646_2147483647_0_1.xml", true, OLDER},
        {"GameData_1_2147483647b_0_0.xml", true, OLDER},
        {"GameData_0_0_0_0.xml", true, NEWEST},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        layOut(indexed({{6, 6}, {7, 7}, {8, 8}, {NEWEST, NEWEST}}));
        const fs::path path = directory() / test.name;
        ASSERT_TRUE(writeArchive(path, fmt::format("<Root><{0}>{1}</{0}></Root>", KEY, OLDER)));
        const std::optional<std::string> bytes = files::read(path);
        {
            const auto store = run();
            EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), test.loaded);
            EXPECT_TRUE(store->setIntegerForKey(KEY, 10));
        }
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 10);
        if (!test.isSave) {
            EXPECT_TRUE(files::read(path) == bytes) << "left as it was";
        } else if (test.loaded == NEWEST) {
            EXPECT_FALSE(fs::exists(path)) << "a fifth copy, and the oldest";
        }
    }
}

// Whatever its version text, a build names its saves so that it finds them again: its own tag
// counts even where a part of it is not a number or does not fit.
TEST_F(RotationTest, EveryVersionFindsTheSavesThatItWrote) {
    for (const char* version : {"1.0", "1.0_rc/2", "2.0 beta", "1.01", "", "4294967297.0", "-1"}) {
        SCOPED_TRACE(version);
        layOut({});
        for (int launch = 1; launch <= 3; ++launch) {
            const auto store = run(version);
            EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), launch == 1 ? DEFAULT : launch - 1);
            EXPECT_TRUE(store->setIntegerForKey(KEY, launch));
        }
        const std::string tag = versionTagOf(version);
        EXPECT_EQ(disk(),
                  (Disk{{tag + "_0", 1}, {tag + "_1", 1}, {tag + "_5", 3}, {tag + "_6", 3}}))
            << "each launch adds the next index";
    }
}

TEST_F(RotationTest, MakesItsDirectoryAndPlaysOnWithoutOne) {
    EXPECT_TRUE(GameDataMananger(directory() / "a/b", PASSWORD, "1.0").setBoolForKey("on", true));

    {
        GameDataMananger store(writableDirectory.write("file", "") / "b", PASSWORD, "1.0");
        EXPECT_FALSE(store.setIntegerForKey(KEY, 5));
        EXPECT_EQ(store.getIntegerForKey(KEY, DEFAULT), 5);
    }
    EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr("Not a directory")));
}

} // namespace
} // namespace kelvora
