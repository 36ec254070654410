#include "tests/save/FileFaults.h"
#include "tests/save/SaveTest.h"

namespace kelvora {

inline void PrintTo(const SaveProblem& problem, std::ostream* out) {
    *out << "fault " << static_cast<int>(problem.fault) << " in " << problem.directory;
}

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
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
