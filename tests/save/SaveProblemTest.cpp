#include "tests/save/FileFaults.h"
#include "tests/save/SaveTest.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kelvora {

inline void PrintTo(const SaveProblem& problem, std::ostream* out) {
    *out << "fault " << static_cast<int>(problem.fault) << " in " << problem.directory;
}

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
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
        EXPECT_THAT(reports, ElementsAre(SaveProblem{SaveFault::unreadable, directory()}))
            << test.name;
        EXPECT_THAT(takeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("nothing will be saved"))))
            << test.name;
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 4) << test.name << ", once they open";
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
