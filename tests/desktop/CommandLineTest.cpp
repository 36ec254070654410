#include "Classes/core/BuildSettings.h"
#include "desktop/DataDirectory.h"
#include "engine/files/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <regex>

namespace kelvora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr int BAD_USAGE = 2;
/// How far above a message box's foot the middle of its button stands, in pixels.
constexpr int FOOT = 28;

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

/// The program as a player starts it from a desktop menu, where nobody reads standard error, on a
/// display of the test's own.
class RefusalOnADisplayTest : public CommandLineTest {
protected:
    void SetUp() override {
        display = server.waitForDisplay();
        ASSERT_FALSE(display.empty());
    }

    /// Starts a command line that runs the program, with the display variable as given, its
    /// standard error going to a file.
    std::unique_ptr<Process> start(const std::string& command,
                                   const std::string& displayVariable) const {
        const std::string folder = directory.path().string();
        return std::make_unique<Process>(
            fmt::format("env -C '{}' -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} "
                        "XDG_DATA_HOME='{}' {} 2>'{}'",
                        folder, displayVariable, folder, command, errors().string()));
    }

    std::filesystem::path errors() const { return directory.path() / "errors"; }

    std::string readErrors() const { return files::read(errors()).value_or(""); }

    ShellResult xdotool(const std::string& commands) const {
        return runShell(directory.path(), display + " xdotool " + commands);
    }

    /// The window on show under the game's name, if there is one. Read from the window tree, which
    /// gives the name as it was set, as a window manager would.
    std::string shownWindow() const {
        const std::string tree =
            runShell(directory.path(), display + " xwininfo -root -children").output;
        static const std::regex named(R"((0x[0-9a-f]+) "Kelvora":)");
        for (auto match = std::sregex_iterator(tree.begin(), tree.end(), named);
             match != std::sregex_iterator(); ++match) {
            const std::string window = (*match)[1];
            if (runShell(directory.path(), display + " xwininfo -id " + window)
                    .output.find("Map State: IsViewable") != std::string::npos)
                return window;
        }
        return {};
    }

    /// The window's size in pixels.
    std::pair<int, int> sizeOf(const std::string& window) const {
        const std::string facts =
            runShell(directory.path(), display + " xwininfo -id " + window).output;
        const auto read = [&facts](const std::regex& field) {
            std::smatch match;
            return std::regex_search(facts, match, field) ? std::stoi(match[1]) : 0;
        };
        return {read(std::regex(R"(Width: (\d+))")), read(std::regex(R"(Height: (\d+))"))};
    }

    /// The window once it is on show; nothing where the program ended first.
    std::string waitForWindow(Process& program) const {
        std::string window;
        repeatUntil([&] {
            window = shownWindow();
            return !window.empty() || program.exitCode() != Process::STILL_RUNNING;
        });
        return window;
    }

    static bool ends(Process& program) {
        return repeatUntil([&] { return program.exitCode() != Process::STILL_RUNNING; });
    }

    DisplayServer server{directory.path()};
    std::string display;
};

TEST_F(RefusalOnADisplayTest, ARefusalStaysOnShowUntilThePlayerClosesIt) {
    const std::filesystem::path program = KELVORA_PROGRAM;
    const std::string game = "'" + program.string() + "'";
    // A copy of the program beside no package.
    const TemporaryDirectory alone;
    copy(program, alone.path());
    copy(program.parent_path() / "libkelvora.so", alone.path());
    directory.write("file", "");
    const DataDirectory taken(directory.path() / "taken");
    for (const char* folder : {"piped", "folded", "unwritable"})
        std::filesystem::create_directory(directory.path() / folder);
    ASSERT_EQ(mkfifo((directory.path() / "piped/.lock").c_str(), 0600), 0);
    std::filesystem::create_directory(directory.path() / "folded/.lock");

    struct Refusal {
        std::string command;
        const char* reason;
        /// What closes the message box: a key, or a click on its button. None where there must be
        /// no message box.
        const char* closing;
    };
    const Refusal refusals[] = {
        {game + " --data-dir taken", "another copy is already running", "Return"},
        {game + " --data-dir piped", ".lock is not a regular file", "click"},
        {game + " --data-dir folded", ".lock is not a regular file", "KP_Enter"},
        // A file system of its own, mounted read-only for the program alone.
        {"unshare -rm sh -c \"mount -t tmpfs -o ro tmpfs unwritable && exec " + game +
             " --data-dir unwritable\"",
         "Read-only file system", "Escape"},
        {game + " --data-dir file/saves", "cannot use the data directory", "Return"},
        {"'" + (alone.path() / "kelvora").string() + "'", "package is missing", "Escape"},
        // Whoever typed an option reads the terminal.
        {game + " --fullscreen", "unknown option", nullptr},
        {game + " --size 640", "WxH", nullptr}};
    const auto toldInOneLine = [](const char* reason) {
        return AllOf(MatchesRegex("kelvora: [^\n]*\n"), HasSubstr(reason));
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.command);
        const int status = refusal.closing ? EXIT_FAILURE : BAD_USAGE;
        // With no display named, or one that cannot be opened: standard error alone, at once.
        for (const char* nowhere : {"", "DISPLAY=:999"}) {
            const auto told = start(refusal.command, nowhere);
            ASSERT_TRUE(ends(*told));
            EXPECT_EQ(told->exitCode(), status) << nowhere;
            EXPECT_THAT(readErrors(), toldInOneLine(refusal.reason)) << nowhere;
        }

        const auto shown = start(refusal.command, display);
        const std::string window = waitForWindow(*shown);
        if (!refusal.closing) {
            EXPECT_EQ(window, "");
            ASSERT_TRUE(ends(*shown));
            EXPECT_EQ(shown->exitCode(), status);
            EXPECT_THAT(readErrors(), toldInOneLine(refusal.reason));
            continue;
        }
        ASSERT_NE(window, "") << "ended with " << shown->exitCode() << ": " << readErrors();
        // The line is there too, and the program waits for the player.
        EXPECT_THAT(readErrors(), toldInOneLine(refusal.reason));
        EXPECT_THAT(
            runShell(directory.path(), display + " xprop -id " + window + " _NET_WM_WINDOW_TYPE")
                .output,
            HasSubstr("_NET_WM_WINDOW_TYPE_DIALOG"));
        EXPECT_EQ(shown->exitCode(), Process::STILL_RUNNING);

        // Closed as a player who has read it would. The button stands centred at the foot.
        const auto [width, height] = sizeOf(window);
        const std::string close =
            refusal.closing == std::string_view("click")
                ? fmt::format("mousemove --window {} {} {} click 1", window, width / 2,
                              height - FOOT)
                : fmt::format("windowfocus --sync {} key {}", window, refusal.closing);
        ASSERT_TRUE(repeatUntil([&] { return shown->exitCode() != Process::STILL_RUNNING; },
                                [&] { xdotool(close); }));
        EXPECT_EQ(shown->exitCode(), status);
        EXPECT_EQ(shownWindow(), "");
    }
}

} // namespace
} // namespace kelvora
