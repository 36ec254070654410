#include "tests/save/FileFaults.h"
#include "tests/save/SaveTest.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvora {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class InterruptionTest : public SaveTest {
protected:
    static constexpr int SAVED = 10;
    /// By the third set a run has settled into writing the same files each time.
    static constexpr int LAST_SET = SAVED + 3;

    /// What a run tells its parent, in memory that outlives it.
    struct Progress {
        int completed;
        int underWay;
        bool struck;
    };

    ~InterruptionTest() override { munmap(progress, sizeof(Progress)); }

    /// A run that a fault strikes, and that never gets to its last save.
    void runUntilTheEnd(FileFault::Kind kind, int operation) {
        GameDataMananger store(directory(), PASSWORD, "1.0");
        const FileFault fault(kind, operation);
        while (progress->underWay < LAST_SET && !fault.hasStruck()) {
            const int value = ++progress->underWay;
            if (store.setIntegerForKey(KEY, value))
                progress->completed = value;
        }
        progress->struck = fault.hasStruck();
        _exit(0);
    }

    void interruptEveryOperation(const Disk& before, FileFault::Kind kind) {
        int operation = 0;
        do {
            layOut(before);
            *progress = {
                .completed = before.empty() ? DEFAULT : SAVED, .underWay = SAVED, .struck = true};
            const pid_t child = fork();
            if (child == 0)
                runUntilTheEnd(kind, operation);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_EQ(status, kind == FileFault::Kind::kill && progress->struck ? SIGKILL : 0);
            ASSERT_THAT(run()->getIntegerForKey(KEY, DEFAULT),
                        testing::AnyOf(progress->completed, progress->underWay))
                << "struck at operation " << operation;
            ++operation;
        } while (progress->struck);
        EXPECT_GT(operation, 20) << "the faults do not reach the library";
    }

    void interruptEveryKindOfRun(FileFault::Kind kind) {
        const Disk beginnings[] = {
            {},
            {{"1_0_0_0", 2}, {"1_0_0_1", 1}, {"1_0_0_3", 1}, {"1_0_0_4", SAVED}},
            {{"1_0_0_0", 2}, {"1_0_0_1", 1}, {"1_0_0_3", SAVED}, {"1_0_0_4", DAMAGED}},
            {{"1_0_0_0", 2}, {"1_0_0_1", SAVED}, {"1_0_0_3", DAMAGED}, {"1_0_0_4", DAMAGED}},
            {{"1_0_0_0", SAVED}, {"1_0_0_1", DAMAGED}, {"1_0_0_3", DAMAGED}, {"1_0_0_4", DAMAGED}},
            {{"0_9_0_0", 2}, {"0_9_0_1", 1}, {"0_9_0_5", 3}, {"0_9_0_6", SAVED}},
            {{"0_9_0_6", SAVED}},
            {{"1_0_0_1", SAVED}},
        };
        for (const Disk& before : beginnings) {
            SCOPED_TRACE(testing::PrintToString(before));
            interruptEveryOperation(before, kind);
        }
    }

    Progress* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
};

// The fixture adds that no later launch logs an error: none ever meets a damaged file.
TEST_F(InterruptionTest, AFailedOperationLosesNoCompletedSet) {
    interruptEveryKindOfRun(FileFault::Kind::failOnce);
}

TEST_F(InterruptionTest, ADiskThatGivesUpLosesNoCompletedSet) {
    interruptEveryKindOfRun(FileFault::Kind::failFromThenOn);
}

TEST_F(InterruptionTest, AKillLosesNoCompletedSet) {
    interruptEveryKindOfRun(FileFault::Kind::kill);
}

TEST_F(InterruptionTest, AFailedSaveSaysSoAndDeletesNothingAndTheNextOneCatchesUp) {
    // Opening, writing twice, syncing, closing and renaming the save's first file.
    for (int operation = 0; operation < 6; ++operation) {
        SCOPED_TRACE(operation);
        layOut({{"1_0_0_0", 2}, {"1_0_0_1", 1}, {"1_0_0_3", 1}, {"1_0_0_4", SAVED}});
        const auto store = run();
        bool saved = true;
        {
            const FileFault fault(FileFault::Kind::failOnce, operation);
            saved = store->setIntegerForKey(KEY, 11);
        }
        EXPECT_FALSE(saved);
        EXPECT_THAT(takeErrors(), Not(IsEmpty()));
        EXPECT_THAT(disk(), testing::IsSupersetOf(Disk{{"1_0_0_3", 1}, {"1_0_0_4", SAVED}}));
        EXPECT_FALSE(std::filesystem::exists(directory() / ".saving"));

        EXPECT_TRUE(store->setBoolForKey("other", true));
        EXPECT_EQ(disk(),
                  (Disk{{"1_0_0_0", 2}, {"1_0_0_1", 1}, {"1_0_0_4", SAVED}, {"1_0_0_5", 11}}));
    }
}

// A run that was stopped leaves its temporary behind, and a link planted under that name would lead
// the save to whatever it points to.
TEST_F(InterruptionTest, WhateverStandsUnderTheTemporaryNameIsReplacedAndNotWrittenThrough) {
    namespace fs = std::filesystem;
    const TemporaryDirectory elsewhere;
    const fs::path victim = elsewhere.write("victim", "precious");
    const std::function<void(const fs::path&)> plantings[] = {
        [&](const fs::path& at) { fs::create_symlink(victim, at); },
        [&](const fs::path& at) { fs::create_hard_link(victim, at); },
        [&](const fs::path& at) { fs::copy_file(victim, at); },
        [&](const fs::path& at) { fs::create_directory(at); },
    };
    for (const auto& plant : plantings) {
        layOut({{"1_0_0_4", SAVED}});
        plant(directory() / ".saving");
        EXPECT_TRUE(run()->setIntegerForKey(KEY, 11));
        EXPECT_EQ(files::read(victim), "precious");
        for (const fs::path& file : fs::directory_iterator(directory()))
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
        EXPECT_FALSE(fs::exists(fs::symlink_status(directory() / ".saving")));
        EXPECT_EQ(run()->getIntegerForKey(KEY, DEFAULT), 11);
    }
}

// A directory that holds something is not a left-over, and the line has to say where the trouble
// is.
TEST_F(InterruptionTest, ATemporaryNameThatCannotBeClearedFailsTheSaveAndIsNamed) {
    namespace fs = std::filesystem;
    layOut({{"1_0_0_4", SAVED}});
    fs::create_directory(directory() / ".saving");
    writableDirectory.write(".saving/notes", "kept");
    EXPECT_FALSE(run()->setIntegerForKey(KEY, 11));
    EXPECT_THAT(takeErrors(), Each(HasSubstr(".saving: Directory not empty")));
    EXPECT_EQ(files::read(directory() / ".saving/notes"), "kept");
    EXPECT_EQ(disk(), (Disk{{"1_0_0_4", SAVED}}));
}

} // namespace
} // namespace kelvora
