#include "Classes/save/SaveFileName.h"
#include "tests/save/FileFaults.h"
#include "tests/save/SaveTest.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>

namespace kelvora {

inline void PrintTo(const SaveProblem& problem, std::ostream* out) {
    *out << "fault " << static_cast<int>(problem.fault) << " in " << problem.directory << " at \""
         << problem.file << "\": " << problem.cause.message();
}

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;

class SaveProblemTest : public SaveTest {
protected:
    SaveProblemTest() {
        GameDataMananger::watchSaves(
            [this](const std::optional<SaveProblem>& problem) { reports.push_back(problem); });
    }
    ~SaveProblemTest() override { GameDataMananger::watchSaves(nullptr); }

    std::vector<std::optional<SaveProblem>> reports;
};

TEST_F(SaveProblemTest, TheFirstFailedSaveIsToldWithItsCauseAndTheFirstGoodOneEndsIt) {
    // Each makes the saves fail until it is mended.
    struct Case {
        const char* name;
        SaveFault fault;
        std::function<void(GameDataMananger&)> breakSaves;
        std::function<void(GameDataMananger&)> mend;
    };
    std::optional<FileFault> disk;
    const Case cases[] = {
        {"a full disk", SaveFault::diskFull,
         [&](GameDataMananger&) { disk.emplace(FileFault::Kind::failFromThenOn, 3, ENOSPC); },
         [&](GameDataMananger&) { disk.reset(); }},
        {"no room left for the temporary", SaveFault::diskFull,
         [&](GameDataMananger&) {
             disk.emplace(FileFault::Kind::failFromThenOn, 0, ENOSPC, "open");
         },
         [&](GameDataMananger&) { disk.reset(); }},
        {"a broken disk", SaveFault::unwritable,
         [&](GameDataMananger&) { disk.emplace(FileFault::Kind::failFromThenOn, 0, EIO); },
         [&](GameDataMananger&) { disk.reset(); }},
        {"a document over the archive's limit", SaveFault::tooLarge,
         [](GameDataMananger& store) {
             store.setStringForKey("game_notes", std::string(zipUtility::SIZE_LIMIT, 'x'));
         },
         [](GameDataMananger& store) { store.setStringForKey("game_notes", ""); }},
    };
    for (const Case& test : cases) {
        layOut({});
        reports.clear();
        const std::unique_ptr<GameDataMananger> store = run();
        EXPECT_TRUE(store->setIntegerForKey(KEY, 1));
        test.breakSaves(*store);
        EXPECT_FALSE(store->setIntegerForKey(KEY, 2)) << test.name;
        EXPECT_FALSE(store->setIntegerForKey(KEY, 3)) << test.name;
        const SaveProblem problem{test.fault, directory()};
        EXPECT_THAT(store->getSaveProblem(), Optional(problem)) << test.name;

        test.mend(*store);
        EXPECT_TRUE(store->setIntegerForKey(KEY, 4)) << test.name;
        EXPECT_EQ(store->getSaveProblem(), std::nullopt) << test.name;
        EXPECT_THAT(reports, ElementsAre(problem, std::nullopt)) << test.name;
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 4) << test.name;
        EXPECT_THAT(takeErrors(), Not(IsEmpty())) << test.name;
    }
}

/// While it lives, the process can open no more files, as when it has as many open as it may.
// A sanitizer checks memory through a pipe of its own, which a real limit would deny it; under one,
// the file calls fail with EMFILE instead.
#ifdef __SANITIZE_ADDRESS__
constexpr bool CAN_LIMIT_FILES = false;
#else
constexpr bool CAN_LIMIT_FILES = true;
#endif

class NoFreeFiles {
public:
    NoFreeFiles() {
        getrlimit(RLIMIT_NOFILE, &before);
        const int lowestFree = open("/dev/null", O_RDONLY);
        close(lowestFree);
        rlimit none = before;
        none.rlim_cur = lowestFree;
        setrlimit(RLIMIT_NOFILE, &none);
    }
    NoFreeFiles(const NoFreeFiles&) = delete;
    NoFreeFiles& operator=(const NoFreeFiles&) = delete;
    ~NoFreeFiles() { setrlimit(RLIMIT_NOFILE, &before); }

private:
    rlimit before{};
};

// A copy that could not be opened may hold what the player has earned: the launch keeps it and
// every other copy, writes nothing over them, and says so at the saves.
TEST_F(SaveProblemTest, CopiesThatCannotBeOpenedAreKeptAndNothingIsWrittenOverThem) {
    const Disk before{
        {"1_0_0_0", 0}, {"1_0_0_1", 1}, {"1_0_0_2", 2}, {"1_0_0_3", 3}, {"1_0_0_4", 4}};
    // Opening fails once or from then on with the error; EMFILE comes from a real limit if it can.
    const struct {
        const char* name;
        FileFault::Kind kind;
        int error;
        int loaded;
    } cases[] = {
        {"no file can be opened at all", FileFault::Kind::failFromThenOn, EMFILE, DEFAULT},
        {"no copy may be opened", FileFault::Kind::failFromThenOn, EACCES, DEFAULT},
        {"the newest copy fails to be read", FileFault::Kind::failOnce, EIO, 3},
    };
    for (const auto& test : cases) {
        layOut(before);
        reports.clear();
        std::unique_ptr<GameDataMananger> store;
        {
            std::optional<NoFreeFiles> noFreeFiles;
            std::optional<FileFault> fault;
            if (test.error == EMFILE && CAN_LIMIT_FILES)
                noFreeFiles.emplace();
            else
                fault.emplace(test.kind, 0, test.error, "open");
            store = run();
        }
        EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), test.loaded) << test.name;
        EXPECT_FALSE(store->setIntegerForKey(KEY, 8)) << test.name;
        EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 8) << test.name << ": play goes on";
        store.reset();
        EXPECT_EQ(disk(), before) << test.name;
        // A real limit stops the listing of the directory first.
        const std::string file =
            test.error == EMFILE && CAN_LIMIT_FILES ? "" : "GameData_1_0_0_4.xml";
        const std::error_code cause(test.error, std::generic_category());
        EXPECT_THAT(reports,
                    ElementsAre(SaveProblem{SaveFault::unreadable, directory(), file, cause}))
            << test.name;
        const std::vector<std::string> errors = takeErrors();
        EXPECT_THAT(errors, AllOf(Not(IsEmpty()), Each(HasSubstr("nothing will be saved"))))
            << test.name;
        EXPECT_THAT(errors.front(), AllOf(HasSubstr(file.empty() ? directory().string() : file),
                                          HasSubstr(cause.message())))
            << test.name;
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 4) << test.name << ", once they open";
    }
}

/// Ways in which a copy can be read and still be found to be no save.
const std::pair<const char*, std::function<void(std::string&)>> DAMAGES[] = {
    {"one bit flipped", [](std::string& bytes) { bytes[bytes.rfind("PK\1\2") - 4] ^= 0x10; }},
    {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
    {"emptied", [](std::string& bytes) { bytes.clear(); }},
    {"no archive", [](std::string& bytes) { bytes = "the player's notes"; }},
    {"no document", [](std::string& bytes) { bytes = "no document"; }},
};

/// The name under which a copy that cannot be read is kept: the first that is free.
std::string setAsideName(const std::string& name, int taken = 0) {
    return taken == 0 ? name + ".unreadable" : fmt::format("{}.{}.unreadable", name, taken + 1);
}

// Copies that exist but none of which can be read may still be mended, and may hold what the
// player would want back: none is deleted or written over. They are set aside under names that are
// no save's, the player is told once, and the game plays on and saves as after a first launch. The
// launches after it find the new saves and leave the copies set aside as they are.
TEST_F(SaveProblemTest, CopiesOfWhichNoneCanBeReadAreSetAsideAndThePlayerIsToldOnce) {
    const struct {
        const char* what;
        std::vector<std::string> copies;
        const char* version = "1.0";
        /// Copies set aside at an earlier launch, by the name they had and how many times.
        std::map<std::string, int> setAsideBefore = {};
    } layouts[] = {
        {"one copy", {"1_0_0_4"}},
        {"four copies", {"1_0_0_0", "1_0_0_1", "1_0_0_3", "1_0_0_4"}},
        {"six copies", {"1_0_0_0", "1_0_0_1", "1_0_0_3", "1_0_0_4", "1_0_0_5", "1_0_0_7"}},
        {"copies of the version before", {"0_9_0_1", "0_9_0_5", "0_9_0_6"}, "1.1"},
        {"copies of a version text of letters", {"v1_0_0_3", "v1_0_0_4"}, "v1.0"},
        {"copies set aside before too",
         {"1_0_0_3", "1_0_0_4"},
         "1.0",
         {{"1_0_0_4", 1}, {"1_0_0_3", 2}}},
    };
    for (const auto& [damage, spoil] : DAMAGES) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(fmt::format("{}, {}", layout.what, damage));
            Disk intact;
            for (const std::string& copy : layout.copies)
                intact[copy] = 7;
            layOut(intact);
            std::map<std::string, std::string> before;
            for (const std::string& copy : layout.copies) {
                std::string bytes = *files::read(saveFile(copy));
                spoil(bytes);
                writableDirectory.write(saveFile(copy).filename(), bytes);
                before[saveFile(copy).filename()] = bytes;
            }
            for (const auto& [copy, times] : layout.setAsideBefore) {
                for (int earlier = 0; earlier < times; ++earlier) {
                    const std::string name = setAsideName(saveFile(copy).filename(), earlier);
                    writableDirectory.write(name, "set aside before");
                    before[name] = "set aside before";
                }
            }
            const auto keptAs = [&](const std::string& copy) {
                const std::string name = saveFile(copy).filename();
                const auto taken = layout.setAsideBefore.find(copy);
                return setAsideName(name, taken == layout.setAsideBefore.end() ? 0 : taken->second);
            };

            reports.clear();
            {
                const auto store = run(layout.version);
                EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), DEFAULT);
                EXPECT_TRUE(store->setIntegerForKey(KEY, 8));
                EXPECT_TRUE(store->setIntegerForKey(KEY, 9));
            }
            const std::string newest = *std::ranges::max_element(
                layout.copies, [](const std::string& a, const std::string& b) {
                    return compareFileName("GameData_" + a + ".xml", "GameData_" + b + ".xml") < 0;
                });
            EXPECT_THAT(reports,
                        ElementsAre(SaveProblem{SaveFault::setAside, directory(), keptAs(newest)},
                                    std::nullopt));
            const std::vector<std::string> errors = takeErrors();
            EXPECT_EQ(errors.size(), layout.copies.size());
            for (const std::string& copy : layout.copies) {
                EXPECT_THAT(errors, Contains(AllOf(HasSubstr(saveFile(copy).filename().string()),
                                                   HasSubstr("set aside as " + keptAs(copy)))));
            }

            for (int launch = 10; launch <= 12; ++launch) {
                const auto store = run(layout.version);
                EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), launch - 1);
                EXPECT_TRUE(store->setIntegerForKey(KEY, launch));
            }
            EXPECT_EQ(reports.size(), 2u) << "told once";
            EXPECT_THAT(takeErrors(), IsEmpty());
            for (const std::string& copy : layout.copies) {
                const std::string name = saveFile(copy).filename();
                EXPECT_EQ(files::read(directory() / keptAs(copy)), before[name]) << name;
                before.erase(name);
            }
            for (const auto& [name, bytes] : before)
                EXPECT_EQ(files::read(directory() / name), bytes) << name;
        }
    }
}

// The copies set aside are told with the first save that succeeds, after any that failed.
TEST_F(SaveProblemTest, CopiesSetAsideAreToldWhenTheSavesSucceed) {
    layOut({{"1_0_0_3", DAMAGED}, {"1_0_0_4", DAMAGED}});
    const auto store = run();
    {
        const FileFault full(FileFault::Kind::failFromThenOn, 0, ENOSPC, "write");
        EXPECT_FALSE(store->setIntegerForKey(KEY, 8));
    }
    EXPECT_TRUE(store->setIntegerForKey(KEY, 9));
    EXPECT_TRUE(store->setIntegerForKey(KEY, 10));
    EXPECT_THAT(reports, ElementsAre(SaveProblem{SaveFault::diskFull, directory()},
                                     SaveProblem{SaveFault::setAside, directory(),
                                                 setAsideName("GameData_1_0_0_4.xml")},
                                     std::nullopt));
    EXPECT_THAT(takeErrors(), Not(IsEmpty()));
}

// A copy that cannot be set aside is kept where it is, as one that cannot be opened; one on a disk
// that keeps a file under one name only is moved to a name that no file has.
TEST_F(SaveProblemTest, ACopyThatCannotBeSetAsideIsKeptWhereItStands) {
    const struct {
        const char* what;
        FileFault::Kind kind;
        const char* failing;
        int error;
        bool setAside;
    } cases[] = {
        {"its name cannot be taken off", FileFault::Kind::failOnce, "unlink", EIO, false},
        {"no second name can be given", FileFault::Kind::failOnce, "link", EIO, false},
        {"a disk without second names", FileFault::Kind::failFromThenOn, "link", EPERM, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        layOut({{"1_0_0_3", DAMAGED}, {"1_0_0_4", DAMAGED}});
        writableDirectory.write(setAsideName("GameData_1_0_0_4.xml"), "set aside before");
        const Disk before = disk();
        reports.clear();
        {
            std::optional<FileFault> fault(std::in_place, test.kind, 0, test.error, test.failing);
            const auto store = run();
            fault.reset();
            EXPECT_EQ(store->setIntegerForKey(KEY, 8), test.setAside);
            EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 8) << "play goes on";
        }
        const std::error_code cause(test.error, std::generic_category());
        if (test.setAside) {
            EXPECT_THAT(reports, ElementsAre(SaveProblem{SaveFault::setAside, directory(),
                                                         setAsideName("GameData_1_0_0_4.xml", 1)},
                                             std::nullopt));
            EXPECT_EQ(files::read(directory() / setAsideName("GameData_1_0_0_4.xml")),
                      "set aside before");
            EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 8);
        } else {
            EXPECT_THAT(reports, ElementsAre(SaveProblem{SaveFault::unreadable, directory(),
                                                         "GameData_1_0_0_4.xml", cause}));
            EXPECT_EQ(disk(), before) << "nothing moved, nothing written";
        }
        EXPECT_THAT(takeErrors(), Not(IsEmpty()));
    }
}

/// What stands under a name, to tell whether it was left as it was: its kind, its inode, where a
/// link leads and what a folder holds.
std::string fingerprintOf(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    std::string print = fmt::format("mode {:o}, inode {}", status.st_mode, status.st_ino);
    if (S_ISLNK(status.st_mode))
        print += " to " + fs::read_symlink(path).string();
    if (S_ISDIR(status.st_mode)) {
        for (const fs::path& entry : fs::directory_iterator(path))
            print += " holding " + entry.filename().string();
    }
    return print;
}

void makeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listener);
}

// Only a regular file under a save's name is a copy. Whatever else stands there (a folder, a pipe,
// a socket, or a link wherever it leads) is none: it is neither loaded nor counted in the order, no
// save is written over it or through it, and none fails for it. The save that would have taken its
// name takes the next one that is free.
TEST_F(SaveProblemTest, WhatStandsUnderASavesNameAndIsNoCopyIsLeftAsItIsAndStopsNothing) {
    const TemporaryDirectory elsewhere;
    // A copy that holds more than any here, in a folder that others cannot read.
    const fs::path locked = elsewhere.path() / "locked";
    fs::create_directory(locked);
    ASSERT_TRUE(writeArchive(locked / "GameData_1_0_0_4.xml",
                             fmt::format("<Root><{0}>50</{0}></Root>", KEY)));
    const std::pair<const char*, std::function<void(const fs::path&)>> objects[] = {
        {"a folder",
         [](const fs::path& at) {
             fs::create_directory(at);
             std::ofstream(at / "notes") << "the player's";
         }},
        {"an empty folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a socket", makeSocket},
        {"a link to itself", [](const fs::path& at) { fs::create_symlink(at.filename(), at); }},
        {"a link into a folder that cannot be read",
         [&](const fs::path& at) { fs::create_symlink(locked / "GameData_1_0_0_4.xml", at); }},
        {"a link to nothing", [&](const fs::path& at) { fs::create_symlink(locked / "gone", at); }},
    };
    const struct {
        const char* where;
        std::map<int, int> copies;
        std::vector<int> objects;
        int loaded;
        bool plantedWhilePlaying = false;
    } places[] = {
        {"above the copies, where the next saves would go", {{6, 6}, {7, 7}, {8, 8}}, {9, 10}, 8},
        {"above the copies, once the game has begun", {{6, 6}, {7, 7}, {8, 8}}, {9, 10}, 8, true},
        {"between the copies", {{6, 6}, {7, 7}, {9, 9}}, {8}, 9},
        {"under the names of empty slots", {{9, 9}}, {1, 2}, 9},
        {"at the first launch", {}, {3, 4}, DEFAULT},
    };
    fs::permissions(locked, fs::perms::none);
    for (const auto& [object, plant] : objects) {
        for (const auto& place : places) {
            SCOPED_TRACE(fmt::format("{} {}", object, place.where));
            Disk copies;
            for (const auto& [index, value] : place.copies)
                copies["1_0_0_" + std::to_string(index)] = value;
            layOut(copies);
            std::map<fs::path, std::string> planted;
            const auto plantAll = [&] {
                for (const int index : place.objects) {
                    const fs::path at = saveFile("1_0_0_" + std::to_string(index));
                    plant(at);
                    planted[at] = fingerprintOf(at);
                }
            };
            reports.clear();
            if (!place.plantedWhilePlaying)
                plantAll();
            {
                const auto store = run();
                EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), place.loaded);
                if (place.plantedWhilePlaying)
                    plantAll();
                for (const int value : {20, 21, 22})
                    EXPECT_TRUE(store->setIntegerForKey(KEY, value));
            }
            for (int launch = 23; launch <= 24; ++launch) {
                const auto store = run();
                EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), launch - 1);
                EXPECT_TRUE(store->setIntegerForKey(KEY, launch));
            }
            EXPECT_THAT(reports, IsEmpty());
            EXPECT_THAT(takeErrors(), IsEmpty());
            for (const auto& [at, fingerprint] : planted)
                EXPECT_EQ(fingerprintOf(at), fingerprint) << at.filename();
        }
    }
    fs::permissions(locked, fs::perms::owner_all);
}

// At the top of the index range no name above the newest copy may be free, or none may stay free
// while the game plays. A save that reports success is still the one that the next launch loads
// first, in a tag of the running version or of another, and in the launches after it.
TEST_F(SaveProblemTest, AtTheTopOfTheIndexesTheSaveThatSucceedsIsTheOneLoadedFirst) {
    constexpr int TOP = INT_MAX;
    const std::pair<const char*, std::function<void(const fs::path&)>> objects[] = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    };
    const struct {
        const char* where;
        std::map<int, int> copies;
        std::vector<int> objects;
        bool plantedAfterFirstSave = false;
    } places[] = {
        {"at the top, over the newest copy", {{TOP - 1, 9}}, {TOP}},
        {"at the top, over the four copies",
         {{3, 3}, {TOP - 3, 6}, {TOP - 2, 7}, {TOP - 1, 9}},
         {TOP}},
        {"at the top two, over the newest copy", {{5, 5}, {TOP - 2, 9}}, {TOP - 1, TOP}},
        {"at the top four, over the newest copy", {{TOP - 4, 9}}, {TOP - 3, TOP - 2, TOP - 1, TOP}},
        {"in place of the newest copy at the top", {{5, 5}, {TOP - 1, 8}, {TOP, 9}}, {TOP}, true},
        {"in place of the only copy, at the top", {{TOP, 9}}, {TOP}, true},
        {"in place of both copies at the top",
         {{5, 5}, {TOP - 1, 8}, {TOP, 9}},
         {TOP - 1, TOP},
         true},
        {"at the top, above the newest copy while playing", {{TOP - 1, 9}}, {TOP}, true},
        {"nowhere, with the newest copy at the top", {{TOP - 1, 8}, {TOP, 9}}, {}},
        {"just under the top, with the newest copy at the top", {{TOP, 9}}, {TOP - 1}, true},
    };
    // The running version's, a newer one's (as after going back to an older version), one that
    // reads as the same version, and one that only the running version reads.
    const std::pair<const char*, const char*> series[] = {
        {"1_0_0", "1.0"}, {"2_0_0", "1.0"}, {"1_0-rc_0", "1.0"}, {"v1_0_0", "v1.0"}};
    for (const auto& [object, plant] : objects) {
        for (const auto& place : places) {
            for (const auto& [tag, version] : series) {
                SCOPED_TRACE(fmt::format("{} {} of {}", object, place.where, tag));
                Disk copies;
                for (const auto& [index, value] : place.copies)
                    copies[fmt::format("{}_{}", tag, index)] = value;
                layOut(copies);
                std::map<fs::path, std::string> planted;
                const auto plantAll = [&] {
                    for (const int index : place.objects) {
                        const fs::path at = saveFile(fmt::format("{}_{}", tag, index));
                        fs::remove(at);
                        plant(at);
                        planted[at] = fingerprintOf(at);
                    }
                };
                reports.clear();
                if (!place.plantedAfterFirstSave)
                    plantAll();
                {
                    const auto store = run(version);
                    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), 9);
                    for (const int value : {20, 21, 22, 23}) {
                        EXPECT_TRUE(store->setIntegerForKey(KEY, value));
                        if (value == 20 && place.plantedAfterFirstSave)
                            plantAll();
                    }
                }
                for (int launch = 24; launch <= 25; ++launch) {
                    const auto store = run(version);
                    EXPECT_EQ(store->getIntegerForKey(KEY, DEFAULT), launch - 1);
                    EXPECT_TRUE(store->setIntegerForKey(KEY, launch));
                }
                EXPECT_EQ(run(version)->getIntegerForKey(KEY, DEFAULT), 25);
                EXPECT_THAT(reports, IsEmpty());
                EXPECT_THAT(takeErrors(), IsEmpty());
                for (const auto& [at, fingerprint] : planted)
                    EXPECT_EQ(fingerprintOf(at), fingerprint) << at.filename();
            }
        }
    }
}

TEST_F(SaveProblemTest, ADirectoryWithNoRoomForTheNamesFailsAtTheFirstSave) {
    // As long as a path may be, less what the names of the save files need.
    fs::path deep = directory();
    while (deep.native().size() < PATH_MAX - 16)
        deep /= std::string(std::min<std::size_t>(200, PATH_MAX - 16 - deep.native().size()), 'd');
    ASSERT_TRUE(fs::create_directories(deep));

    GameDataMananger(deep, PASSWORD, "1.0").setIntegerForKey(KEY, 1);
    EXPECT_THAT(reports, ElementsAre(SaveProblem{SaveFault::pathTooLong, deep}));
    EXPECT_THAT(takeErrors(), Not(IsEmpty()));
}

} // namespace
} // namespace kelvora
