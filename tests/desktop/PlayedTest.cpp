// The real program in a real window under Xvfb, played with real mouse and key events. All that the
// test sees of it is its window and its save files. The program runs in real time, at whatever pace
// the machine allows, so each step waits until the window or a save shows that the program is ready
// for it, and is taken again only when the window shows that it did not take.

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Screens.h"
#include "Classes/help/HelpPages.h"
#include "Classes/save/GameDataMananger.h"
#include "engine/files/Files.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"
#include "tests/support/Player.h"
#include "tests/support/Process.h"
#include "tests/support/Shell.h"

#include <csignal>
#include <thread>

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Half the design size, so that pixels and points differ.
constexpr float WINDOW_SCALE = 0.5f;
constexpr Size WINDOW{PHONE.width / 2, PHONE.height / 2};

/// Longer than any desktop's double-click time, so that two presses are two separate clicks.
constexpr auto CLICK_GAP = 1s;
/// How long a press may take to show before it counts as held back.
constexpr auto PATIENCE = 3s;
/// How much the window may differ from the test's own drawing of the same: the mean difference
/// of a colour channel, out of 255.
constexpr double ALIKE = 12;
/// Right of the window, above the board: where a press that went astray is drawn off to.
constexpr Point ASIDE{PHONE.width + 200, 850};

/// Pixels of the window, counted from its top left.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// What an area of the window shows: red, green and blue, row by row.
struct Look {
    Area area;
    std::vector<std::uint8_t> colours;
};

Look lookIn(const Image& image, Area area) {
    Look look{area, {}};
    if (area.left < 0 || area.top < 0 || area.left + area.width > image.width ||
        area.top + area.height > image.height)
        return look;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const std::uint8_t* pixel = &image.pixels[(y * image.width + x) * 4];
            look.colours.insert(look.colours.end(), pixel, pixel + 3);
        }
    }
    return look;
}

/// The mean difference of a colour channel between two looks of one area; the most where either
/// was not seen.
double difference(const Look& one, const Look& other) {
    if (one.colours.empty() || one.colours.size() != other.colours.size())
        return 255;
    double sum = 0;
    for (std::size_t index = 0; index < one.colours.size(); ++index)
        sum += std::abs(one.colours[index] - other.colours[index]);
    return sum / static_cast<double>(one.colours.size());
}

/// The window's pixels between two design points, less the edge that smoothing blurs.
Area areaBetween(Point low, Point high) {
    constexpr int EDGE = 2;
    const int left = static_cast<int>(std::ceil(low.x * WINDOW_SCALE)) + EDGE;
    const int top = static_cast<int>(std::ceil((PHONE.height - high.y) * WINDOW_SCALE)) + EDGE;
    const int right = static_cast<int>(high.x * WINDOW_SCALE) - EDGE;
    const int bottom = static_cast<int>((PHONE.height - low.y) * WINDOW_SCALE) - EDGE;
    return {left, top, right - left, bottom - top};
}

/// A button as the window shows it standing still, and held down.
struct Button {
    Point place;
    Look normal;
    Look pressed;
};

/// A second copy of the game runs inside the test, in a window of the same size, to show what the
/// real one should look like, to tell where buttons are and which move scores.
class PlayedTest : public GameTest {
protected:
    void SetUp() override {
        launch(WINDOW);
        display = server.waitForDisplay();
        ASSERT_FALSE(display.empty());

        player.start(GAME_MODE_ACTION);
        tickSeconds(3);
        pauseGame = standingButton(findButton("play_btn_pause_nor"));
        pressBack();
        tickSeconds(1);
        playOn = standingButton(findSceneButton("pauseScene.scnb", "btnPlayPressed"));
        toMenu = standingButton(findSceneButton("pauseScene.scnb", "btnMenuPressed"));

        // The way in, as far as the resume pop-up.
        show(screens::makeMainMenu());
        tickSeconds(4);
        play = standingButton(findButton("main_btn_play_nor"));
        tap(findButton("main_btn_play_nor"));
        tickSeconds(1);
        action = standingButton(findButton("main_btn_action_nor"));
        // The paused game is saved.
        states().setIsFirstPlay(false);
        tap(findButton("main_btn_action_nor"));
        tickSeconds(1);
        resume = standingButton(findButton("main_btn_resume_nor"));

        show(screens::makeMainMenu());
        tickSeconds(1);
        pressBack();
        tickSeconds(1);
        exitGame = standingButton(findButton("quit_button_exit"));

        show(screens::makeHelp(true));
        tickSeconds(1);
        nextPage = standingButton(findSceneButton("helpScene.scnb", "btnRightPressed"));
    }

    /// The button as the test's copy of the game draws it now, which must tell its looks apart.
    Button standingButton(MenuItem* item) {
        if (!item)
            throw std::invalid_argument("there is no such button");
        const Size size = item->getContentSize();
        const Area area = areaBetween(item->toWorld({}), item->toWorld({size.width, size.height}));
        Button button{centreInWindow(*item), lookIn(capture(), area), {}};
        item->setSelected(true);
        button.pressed = lookIn(capture(), area);
        item->setSelected(false);
        EXPECT_GT(difference(button.normal, button.pressed), 2 * ALIKE) << "a press would not show";
        return button;
    }

    std::string readFile(const char* name) const {
        return files::read(folder.path() / name).value_or("");
    }

    void startProgram() {
        // Unloading the GL driver leaks; the other tests look for leaks of our own.
        program.emplace(fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} "
                                    "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '{}' "
                                    "--size {}x{} --data-dir '{}' 2>>'{}'",
                                    display, KELVORA_PROGRAM, WINDOW.width, WINDOW.height,
                                    (folder.path() / "data").string(),
                                    (folder.path() / "errors").string()));
        ASSERT_TRUE(repeatUntil([this] {
            const ShellResult found = xdotool("search --onlyvisible --name '^Kelvora$'");
            window = found.output.substr(0, found.output.find('\n'));
            return found.succeeded;
        })) << readFile("errors");
        // The keyboard, which the program is to lose later: long before that, so that it has seen
        // it come.
        ASSERT_TRUE(xdotool("windowfocus --sync " + window).succeeded);
    }

    bool hasExited() { return program->exitCode() != Process::STILL_RUNNING; }

    int waitForExit() {
        repeatUntil([this] { return hasExited(); });
        return program->exitCode();
    }

    ShellResult xdotool(const std::string& commands) const {
        return runShell(folder.path(), display + " xdotool " + commands);
    }

    std::string pointAt(Point place) const {
        return fmt::format("mousemove --window {} {:.0f} {:.0f} ", window, place.x * WINDOW_SCALE,
                           (PHONE.height - place.y) * WINDOW_SCALE);
    }

    /// Gives the keyboard to the desktop, as a player who turns to another window.
    void leaveWindow() const { xdotool("search --maxdepth 0 --name '' windowfocus"); }
    void returnToWindow() const { xdotool("windowfocus " + window); }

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

    /// Which of the looks the window shows at once; nothing when it cannot be seen.
    std::vector<bool> findShown(std::initializer_list<const Look*> looks) const {
        const std::optional<Image> shown = captureWindow();
        if (!shown)
            return {};
        std::vector<bool> found;
        for (const Look* look : looks)
            found.push_back(difference(lookIn(*shown, look->area), *look) <= ALIKE);
        return found;
    }

    bool shows(std::initializer_list<const Look*> looks) const {
        const std::vector<bool> found = findShown(looks);
        return !found.empty() && std::ranges::all_of(found, std::identity{});
    }

    bool showsNoneOf(std::initializer_list<const Look*> looks) const {
        const std::vector<bool> found = findShown(looks);
        return !found.empty() && std::ranges::none_of(found, std::identity{});
    }

    bool standsStill(const Button& button) const { return shows({&button.normal}); }

    /// Begins a press as a player's separate click, since the second click of a double click can
    /// be taken for a click on what the first one brought on.
    void startPress(const std::string& commands) const {
        std::this_thread::sleep_until(lastPress + CLICK_GAP);
        xdotool(commands);
    }

    void endPress(const std::string& commands) {
        xdotool(commands);
        lastPress = Clock::now();
    }

    /// Holds the button down until it shows pressed, and lets it go there, where it acts. A press
    /// that the program held back, or that reached something else, is drawn aside first, so that
    /// it acts nowhere. Answers whether the button took it.
    bool press(const Button& button) {
        startPress(pointAt(button.place) + "mousedown 1");
        const bool taken = repeatUntil([&] { return shows({&button.pressed}); }, nullptr, PATIENCE);
        endPress((taken ? "" : pointAt(ASIDE)) + "mouseup 1");
        return taken;
    }

    /// Presses the button whenever it stands still, until what it does has come about.
    bool pressUntil(const Button& button, const std::function<bool()>& done) {
        return repeatUntil(done, [&] {
            if (standsStill(button) && press(button))
                repeatUntil(done, nullptr, PATIENCE); // some buttons answer only once in place
        });
    }

    /// Presses the button until it takes a press.
    bool pressOnce(const Button& button) {
        bool taken = false;
        return repeatUntil([&] { return taken; },
                           [&] { taken = standsStill(button) && press(button); });
    }

    /// From the menu of a launch to the game of a first launch or to the saved game's pop-up.
    void chooseAction() {
        ASSERT_TRUE(pressUntil(play, [this] { return standsStill(action); }));
        ASSERT_TRUE(pressOnce(action));
    }

    /// From the first launch's menu into the game that follows the tutorial, which is then paused.
    void playTheTutorialAndPause() {
        ASSERT_NO_FATAL_FAILURE(chooseAction());
        ASSERT_TRUE(repeatUntil([this] { return saved("game_states_isfirstrun") == "false"; }));
        // Each page's Right takes one press, and the last one starts the game.
        for (int page = 0; page < HELP_PAGE_COUNT; ++page)
            ASSERT_TRUE(pressOnce(nextPage)) << "page " << page;
        ASSERT_TRUE(pressUntil(pauseGame, [this] { return standsStill(playOn); }));
        EXPECT_FALSE(savedGame().jewels.empty());
    }

    /// From the pause dialog, the board back in place, and a move that the saved board allows.
    /// When the board does not show what was saved, as when it was saved in the middle of a move,
    /// the game is paused again and nothing is moved.
    bool playOneMove() {
        player.resume(savedGame());
        player.waitForRest();
        const Move move = plainMove(player.game().board);
        const Image board = capture();
        const auto lookOf = [&board](Cell cell) {
            constexpr Point HALF{24, 24};
            const Point centre =
                cellCentre(static_cast<float>(cell.row), static_cast<float>(cell.col));
            return lookIn(board, areaBetween(centre - HALF, centre + HALF));
        };
        const Look from = lookOf(move.from);
        const Look to = lookOf(move.to);

        EXPECT_TRUE(pressUntil(playOn, [this] { return standsStill(pauseGame); }));
        if (!repeatUntil([&] { return shows({&from, &to}); }, nullptr, PATIENCE)) {
            EXPECT_TRUE(pressUntil(pauseGame, [this] { return standsStill(playOn); }));
            return false;
        }
        // Both jewels leave their cells together only when the swap is made.
        const auto moved = [&] { return showsNoneOf({&from, &to}); };
        EXPECT_TRUE(repeatUntil(moved, [&] {
            if (!shows({&from, &to}))
                return;
            startPress(pointAt(cellCentre(move.from.row, move.from.col)) + "mousedown 1 " +
                       pointAt(cellCentre(move.to.row, move.to.col)));
            endPress("mouseup 1");
            repeatUntil(moved, nullptr, PATIENCE); // a press held back changes nothing
        }));
        return true;
    }

    /// A move of two jewels without fire or items, which look the same from one frame to the next;
    /// any move where there is none.
    static Move plainMove(const JewelsBoard& board) {
        const auto isPlain = [&board](Cell cell) {
            const JewelsSprite& jewel = board.at(cell);
            return isColour(jewel.getType()) && !jewel.getHasTurnToFireJew() &&
                   jewel.getPropertyType() == PROPERTY_NONE;
        };
        const std::vector<Move> moves = legalMoves(board);
        const auto plain = std::ranges::find_if(
            moves, [&](const Move& move) { return isPlain(move.from) && isPlain(move.to); });
        return plain == moves.end() ? moves.at(0) : *plain;
    }

    bool scoreAndPause() {
        const int before = savedGame().score;
        return repeatUntil([&] { return savedGame().score > before; },
                           [this] {
                               // A move that has been seen was taken while the game was playing.
                               if (playOneMove()) {
                                   xdotool("key Escape");
                                   EXPECT_TRUE(repeatUntil([this] { return standsStill(playOn); }));
                               }
                           });
    }

    TemporaryDirectory folder;
    DisplayServer server{folder.path()};
    std::optional<Process> program;
    std::string display;
    std::string window;
    Player player{*this};
    Button play, action, resume, exitGame, nextPage, pauseGame, playOn, toMenu;
    Clock::time_point lastPress;
};

TEST_F(PlayedTest, FromTheFirstLaunchToAGameThatOutlivesTheProgram) {
    // The tutorial, and the game that follows it.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(playTheTutorialAndPause());
    ASSERT_TRUE(scoreAndPause());
    const SavedActionGame firstVisit = savedGame();

    // Out by way of the menu and its quit dialog.
    ASSERT_TRUE(pressUntil(toMenu, [this] { return standsStill(play); }));
    xdotool("key Escape");
    ASSERT_TRUE(pressUntil(exitGame, [this] { return hasExited(); }));
    ASSERT_EQ(waitForExit(), 0);

    // Back in: the same game goes on. Leaving the window pauses and saves it.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(chooseAction());
    ASSERT_TRUE(pressUntil(resume, [this] { return standsStill(pauseGame); }));
    leaveWindow();
    ASSERT_TRUE(repeatUntil([this] { return standsStill(playOn); }));
    EXPECT_NE(savedGame(), firstVisit);
    returnToWindow();
    EXPECT_EQ(saved("game_states_play_count"), "2");
    EXPECT_GE(savedGame().score, firstVisit.score);
    ASSERT_TRUE(scoreAndPause());

    // A signal in the middle of play saves it too.
    SavedActionGame lastPause = savedGame();
    ASSERT_TRUE(repeatUntil([&] { return playOneMove(); }, [&] { lastPause = savedGame(); }));
    program->signal(SIGTERM);
    EXPECT_EQ(waitForExit(), 0);
    EXPECT_NE(savedGame(), lastPause);
    EXPECT_GE(savedGame().score, lastPause.score);
    EXPECT_EQ(readFile("errors"), "");
}

TEST_F(PlayedTest, LeavingTheWindowInAGameLeavesThePauseDialogOnShow) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(playTheTutorialAndPause());
    ASSERT_TRUE(pressUntil(playOn, [this] { return standsStill(pauseGame); }));

    leaveWindow();
    EXPECT_TRUE(repeatUntil([this] { return standsStill(playOn); }));
    EXPECT_EQ(readFile("errors"), "");
}

} // namespace
} // namespace kelvora
