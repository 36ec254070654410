/*
 * Starts a Java virtual machine for each list of steps and compares all it printed with an exact
 * transcript. The activity's name picks the class directory and so how Java answers: fully, not at
 * all, or with exceptions. Runs within one test share its writable directory, so a later run finds
 * what an earlier one saved.
 */
#include "Classes/core/BuildSettings.h"
#include "Classes/save/GameDataMananger.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Shell.h"

namespace kelvora {
namespace {

class JavaVmTest : public EngineTest {
protected:
    /// Takes Host.java's steps, and answers all that was printed, the VM's JNI warnings included.
    std::string run(std::string_view activity, std::string_view steps) const {
        // The small heap gives the reference test its limit, and the timeout ends a VM that hangs.
        // JAVA_TOOL_OPTIONS is unset because the VM would announce it in the output. The steps
        // stay unquoted so that the shell splits them into separate arguments.
        const ShellResult result = runShell(
            writableDirectory.path(),
            fmt::format("unset JAVA_TOOL_OPTIONS; XDG_DATA_HOME=\"$PWD\" timeout 120 env {0} "
                        "-Xcheck:jni -Xmx32m -cp '{1}/host:{1}/{2}' "
                        "com.zantrel.games.kelvora.Host '{3}' '{4}' {5}",
                        JAVA_COMMAND, JAVA_CLASSES, activity, GAME_LIBRARY, PROBE_LIBRARY, steps));
        EXPECT_TRUE(result.succeeded) << result.output;
        // The newline in front matches the one that follows R"( in the expected texts.
        return '\n' + result.output;
    }
};

TEST_F(JavaVmTest, CallsEveryMethodOfTheActivity) {
    EXPECT_EQ(run("activity", "launch callEveryMethod askFromAnUnknownThread"), R"(
-> 1
-> 2.5
-> a.b |  | Zoë 玉 💎
checkAndUseItems[]
openCoinCarAct[]
getGoodsItemNumber[]
buyChips[1.5]
showInterAd[]
contactUs[]
setADStates[3]
setADStates[2]
setADStates[1]
setADStates[0]
openURL[https://maker.example/moregames/index.html]
log: =========isHave=true
log: =========url=https://maker.example/moregames/index.html
openURL[market://details?id=com.zantrel.games.kelvora]
log: =========isHave=true
log: =========url=market://details?id=com.zantrel.games.kelvora
openScoreboardAct[7,Zoë 💎, 9,bad�]
submitScore[4200, 1, 7,Zoë 💎, 9,bad�]
scoreboard open: false
-> 2.5
)");
    EXPECT_TRUE(exists(writableDirectory.path() / "kelvora/GameData_2_5_0_4.xml"));
}

TEST_F(JavaVmTest, FallsBackWithoutTheActivity) {
    EXPECT_EQ(run("none", "launch callEveryMethod"), R"(
-> -1
-> 1.0
-> no list
log: =========isHave=false
log: =========isHave=false
scoreboard open: false
)");
}

TEST_F(JavaVmTest, AnExceptionOrANullCountsAsAMissingMethod) {
    EXPECT_EQ(run("faulty", "launch callEveryMethod"), R"(
log: The Java method checkSupportIAB threw an exception
-> -1
-> 1.0
log: The Java method getInstalledAppList threw an exception
-> no list
log: The Java method openURL threw an exception
log: =========isHave=false
log: The Java method openURL threw an exception
log: =========isHave=false
scoreboard open: false
)");
}

// A report adds 3 miners, but only once the posted work runs: 10 becomes 13. In the next process
// the report before the launch gives 16, and the one after printState is seen only in the saved
// file, as 19.
TEST_F(JavaVmTest, ReportsFromAnotherThreadCountBeforeTheLaunchDuringTheRunAndAtExit) {
    run("activity", "launch callEveryMethod");
    EXPECT_EQ(run("activity", "launch printState report printState runPostedWork printState"), R"(
height 1137, miners 10, goods 0, Time Rush list of 6 bytes
height 1137, miners 10, goods 0, Time Rush list of 6 bytes
height 1137, miners 13, goods 4, Time Rush list of 0 bytes
)");
    EXPECT_EQ(run("activity", "report launch printState report"), R"(
height 1137, miners 16, goods 4, Time Rush list of 0 bytes
)");
    const GameDataMananger saved(writableDirectory.path() / "kelvora",
                                 buildSettings().archivePassword, "2.5");
    EXPECT_EQ(saved.getIntegerForKey("game_money", 0), 19);
    EXPECT_EQ(saved.getStringForKey("game_state_scorelist_ac", ""), "7,Zoë 💎");
}

// 100 texts of 500,000 characters need at least 50 MB, more than the 32 MB heap, so they fit only
// if each can be collected after its call.
TEST_F(JavaVmTest, LeavesNoReferencesBehind) {
    EXPECT_EQ(run("activity", "launch sendMoreThanTheHeapHolds"), "\nanswered 100\n");
}

} // namespace
} // namespace kelvora
