// The real program in a real window under Xvfb, played with real mouse and key events. All that the
// test sees of it is its save files. The program runs in real time, at whatever pace the machine
// allows, so each step is repeated until the save shows that it has happened.

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Screens.h"
#include "Classes/save/GameDataMananger.h"
#include "engine/files/Files.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"
#include "tests/support/Player.h"
#include "tests/support/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace kelvora {
namespace {

using namespace std::chrono_literals;

// Half the design size, so that pixels and points differ.
constexpr float WINDOW_SCALE = 0.5f;
constexpr int STILL_RUNNING = -1;

/// A command line running beside the test.
class Process {
public:
    explicit Process(const std::string& command) {
        const std::string line = "exec " + command;
        const char* const arguments[] = {"sh", "-c", line.c_str(), nullptr};
        if (posix_spawnp(&id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("cannot run " + command);
    }
    ~Process() {
        if (exitCode() == STILL_RUNNING && kill(id, SIGTERM) == 0)
            waitpid(id, nullptr, 0);
    }

    void signal(int number) const { kill(id, number); }

    int exitCode() {
        if (int status = 0; code == STILL_RUNNING && waitpid(id, &status, WNOHANG) == id)
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code;
    }

private:
    pid_t id = 0;
    int code = STILL_RUNNING;
};

bool repeatUntil(
    const std::function<bool()>& done, const std::function<void()>& step = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        std::this_thread::sleep_for(200ms);
    }
    return true;
}

/// A second copy of the game runs inside the test, to tell where buttons are and which move scores.
class PlayedTest : public GameTest {
protected:
    void SetUp() override {
        launch();
        ASSERT_TRUE(repeatUntil([this] { return readFile("display").ends_with('\n'); }));
        display = fmt::format("DISPLAY=:{}", std::stoi(readFile("display")));

        show(screens::makeHelp(true));
        nextPage = centreInWindow(*findSceneButton("helpScene.scnb", "btnRightPressed"));
        player.start(GAME_MODE_ACTION);
        pressBack();
        tickSeconds(1);
        playOn = centreInWindow(*findSceneButton("pauseScene.scnb", "btnPlayPressed"));
        toMenu = centreInWindow(*findSceneButton("pauseScene.scnb", "btnMenuPressed"));
        show(screens::makeMainMenu());
        pressBack();
        exitGame = centreInWindow(*findButton("quit_button_exit"));
    }

    std::string readFile(const char* name) const {
        return files::read(folder.path() / name).value_or("");
    }

    void startProgram() {
        // Unloading the GL driver leaks; the other tests look for leaks of our own.
        program.emplace(fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} "
                                    "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '{}' "
                                    "--size 320x480 --data-dir '{}' 2>>'{}'",
                                    display, KELVORA_PROGRAM, (folder.path() / "data").string(),
                                    (folder.path() / "errors").string()));
        ASSERT_TRUE(repeatUntil([this] {
            const ShellResult found = xdotool("search --onlyvisible --name '^Kelvora$'");
            window = found.output.substr(0, found.output.find('\n'));
            return found.succeeded;
        })) << readFile("errors");
    }

    int waitForExit(const std::function<void()>& step = [] {}) {
        repeatUntil([this] { return program->exitCode() != STILL_RUNNING; }, step);
        return program->exitCode();
    }

    ShellResult xdotool(const std::string& commands) const {
        return runShell(folder.path(), display + " xdotool " + commands);
    }

    std::string pointAt(Point place) const {
        return fmt::format("mousemove --window {} {:.0f} {:.0f} ", window, place.x * WINDOW_SCALE,
                           (PHONE.height - place.y) * WINDOW_SCALE);
    }

    void click(Point place) const { xdotool(pointAt(place) + "click 1"); }

    /// Reads a copy, since opening saves writes to them.
    std::string saved(std::string_view key) const {
        const TemporaryDirectory copy;
        runShell(copy.path(), fmt::format("cp '{}'/data/GameData* .", folder.path().string()));
        return GameDataMananger(copy.path(), buildSettings().archivePassword,
                                buildSettings().version)
            .getStringForKey(key, "");
    }

    SavedActionGame savedGame() const {
        return SavedActionGame::parse(saved("game_action_restore_data"))
            .value_or(SavedActionGame{});
    }

    void chooseAction() const {
        click(itemPosition("pos_main_btn_play"));
        std::this_thread::sleep_for(400ms);
        click(itemPosition("pos_main_btn_action"));
    }

    /// Closes the pause dialog, makes a move that the saved board allows, and lets it play out.
    void playOneMove() {
        player.resume(savedGame());
        player.waitForRest();
        const Move move = legalMoves(player.game().board).at(0);
        click(playOn);
        std::this_thread::sleep_for(1500ms);
        xdotool(pointAt(cellCentre(move.from.row, move.from.col)) + "mousedown 1 " +
                pointAt(cellCentre(move.to.row, move.to.col)) + "mouseup 1");
        std::this_thread::sleep_for(1500ms);
    }

    /// The window as the X server shows it, from a dump of 24 bits in 32.
    std::optional<Image> captureWindow() const {
        runShell(folder.path(),
                 fmt::format("{} xwd -silent -id {} -out window.xwd", display, window));
        const std::string dump = readFile("window.xwd");
        const auto field = [&dump](std::size_t index) {
            std::uint32_t value = 0;
            for (std::size_t byte = 0; byte < 4; ++byte)
                value = value << 8 | static_cast<unsigned char>(dump.at(index * 4 + byte));
            return value;
        };
        if (dump.size() < 100 || field(11) != 32 || field(7) != 0) // 32 bits, low byte first
            return std::nullopt;
        Image image{.width = static_cast<int>(field(4)),
                    .height = static_cast<int>(field(5)),
                    .pixels = {}};
        const std::size_t start = field(0) + field(19) * 12;
        if (dump.size() < start + field(12) * image.height)
            return std::nullopt;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const char* pixel = dump.data() + start + y * field(12) + x * 4;
                image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(pixel[2]),
                                                         static_cast<std::uint8_t>(pixel[1]),
                                                         static_cast<std::uint8_t>(pixel[0]), 255});
            }
        }
        return image;
    }

    /// Whether the pause dialog's green Play button is on show, along a line through it.
    bool showsPauseDialog() const {
        const std::optional<Image> shown = captureWindow();
        if (!shown)
            return false;
        const int row = static_cast<int>((PHONE.height - playOn.y) * WINDOW_SCALE);
        int green = 0;
        int count = 0;
        for (float x = playOn.x - 150; x <= playOn.x + 150; x += 2, ++count) {
            const auto* pixel =
                &shown->pixels.at((row * shown->width + static_cast<int>(x * WINDOW_SCALE)) * 4);
            green += pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 40;
        }
        return green > count / 2;
    }

    /// From the first launch's menu into the game that follows the tutorial, which is then paused.
    void playTheTutorialAndPause() {
        ASSERT_TRUE(repeatUntil([this] { return saved("game_states_isfirstrun") == "false"; },
                                [this] { chooseAction(); }));
        ASSERT_TRUE(repeatUntil([this] { return !savedGame().jewels.empty(); },
                                [this] {
                                    click(nextPage);
                                    click(itemPosition("pos_play_btn_pause"));
                                }));
    }

    bool scoreAndPause() {
        const int before = savedGame().score;
        return repeatUntil([&] { return savedGame().score > before; },
                           [this] {
                               playOneMove();
                               xdotool("key Escape sleep 1");
                           });
    }

    TemporaryDirectory folder;
    Process server{fmt::format("Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>'{}'",
                               (folder.path() / "display").string())};
    std::optional<Process> program;
    std::string display;
    std::string window;
    Player player{*this};
    Point nextPage, playOn, toMenu, exitGame;
};

TEST_F(PlayedTest, FromTheFirstLaunchToAGameThatOutlivesTheProgram) {
    // The tutorial, and the game that follows it.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(playTheTutorialAndPause());
    ASSERT_TRUE(scoreAndPause());
    const SavedActionGame firstVisit = savedGame();

    // Out by way of the menu and its quit dialog.
    const auto leave = [this] {
        click(toMenu);
        xdotool("sleep 0.3 key Escape sleep 0.3");
        click(exitGame);
    };
    ASSERT_EQ(waitForExit(leave), 0);

    // Back in: the same game goes on. Leaving the window pauses and saves it.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    constexpr Point RESUME_BUTTON{320, 440};
    ASSERT_TRUE(repeatUntil([&] { return savedGame() != firstVisit; },
                            [&] {
                                chooseAction();
                                click(RESUME_BUTTON);
                                xdotool("sleep 1 windowfocus " + window + " sleep 0.3");
                                xdotool("search --maxdepth 0 --name '' windowfocus sleep 0.5");
                                xdotool("windowfocus " + window + " sleep 0.3");
                            }));
    EXPECT_EQ(saved("game_states_play_count"), "2");
    EXPECT_GE(savedGame().score, firstVisit.score);
    ASSERT_TRUE(scoreAndPause());

    // A signal in the middle of play saves it too.
    const SavedActionGame lastPause = savedGame();
    for (int tries = 0; tries < 3; ++tries)
        playOneMove();
    program->signal(SIGTERM);
    EXPECT_EQ(waitForExit(), 0);
    EXPECT_NE(savedGame(), lastPause);
    EXPECT_GE(savedGame().score, lastPause.score);
    EXPECT_EQ(readFile("errors"), "");
}

TEST_F(PlayedTest, LeavingTheWindowInAGameLeavesThePauseDialogOnShow) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(playTheTutorialAndPause());
    std::this_thread::sleep_for(1s);
    click(playOn);
    std::this_thread::sleep_for(1500ms);
    ASSERT_FALSE(showsPauseDialog()) << "the board should be back";

    xdotool("windowfocus " + window + " sleep 0.3");
    xdotool("search --maxdepth 0 --name '' windowfocus sleep 1.5");
    EXPECT_TRUE(showsPauseDialog());
    EXPECT_EQ(readFile("errors"), "");
}

} // namespace
} // namespace kelvora
