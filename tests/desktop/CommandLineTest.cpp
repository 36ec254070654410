#include "Classes/core/BuildSettings.h"
#include "desktop/DataDirectory.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

class CommandLineTest : public testing::Test {
protected:
    /// Without a display.
    ShellResult run(const std::string& arguments, const std::string& program = KELVORA_PROGRAM) {
        return runShell(
            directory.path(),
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=$PWD '" + program +
                "' " + arguments);
    }

    static void expectRefusal(const ShellResult& result, const char* reason) {
        EXPECT_FALSE(result.succeeded) << reason;
        EXPECT_THAT(result.output, AllOf(MatchesRegex("kelvora: [^\n]*\n"), HasSubstr(reason)));
    }

    TemporaryDirectory directory;
};

TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    const ShellResult help = run("--help");
    EXPECT_TRUE(help.succeeded);
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));
    EXPECT_EQ(run("--version").output, "Kelvora " + buildSettings().version + "\n");
}

TEST_F(CommandLineTest, WhatKeepsTheGameFromStartingIsToldInOneLine) {
    directory.write("file", "");
    const DataDirectory taken(directory.path() / "taken");
    // Whatever stands under the lock's name and is no regular file: a link would have the file made
    // wherever it points, and a pipe would hold the launch up for as long as nothing reads it.
    for (const char* folder : {"linked", "piped", "read", "folded"})
        std::filesystem::create_directory(directory.path() / folder);
    std::filesystem::create_symlink(directory.path() / "elsewhere",
                                    directory.path() / "linked/.lock");
    ASSERT_EQ(mkfifo((directory.path() / "piped/.lock").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((directory.path() / "read/.lock").c_str(), 0600), 0);
    const int reader = open((directory.path() / "read/.lock").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::filesystem::create_directory(directory.path() / "folded/.lock");
    const std::pair<const char*, const char*> cases[] = {
        {"--fullscreen", "unknown option \"--fullscreen\""},
        {"--size", "--size needs a value"},
        {"--size 640", "WxH"},
        {"--size 0x960", "WxH"},
        {"--size 640x960x2", "WxH"},
        {"--promo-server ftp://a.example", "http or https"},
        {"--data-dir file/saves", "cannot use the data directory"},
        {"--data-dir taken", "already running"},
        {"--data-dir linked", ".lock is not a regular file"},
        {"--data-dir piped", ".lock is not a regular file"},
        {"--data-dir read", ".lock is not a regular file"},
        {"--data-dir folded", ".lock is not a regular file"},
        {"--size 640x960", "cannot open a display"}};
    for (const auto& [arguments, reason] : cases)
        expectRefusal(run(arguments), reason);
    close(reader);
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "kelvora"));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "elsewhere"));
}

TEST_F(CommandLineTest, AProgramWithoutItsPackageSaysSo) {
    const std::filesystem::path program = KELVORA_PROGRAM;
    copy(program, directory.path());
    copy(program.parent_path() / "libkelvora.so", directory.path());
    expectRefusal(run("", "./kelvora"), "package is missing");
}

} // namespace
} // namespace kelvora
