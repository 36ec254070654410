#include "tests/support/Process.h"

#include "engine/files/Files.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace kelvora {

Process::Process(const std::string& command) {
    const std::string line = "exec " + command;
    const char* const arguments[] = {"sh", "-c", line.c_str(), nullptr};
    if (posix_spawnp(&id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        throw std::runtime_error("cannot run " + command);
}

Process::~Process() {
    if (exitCode() == STILL_RUNNING && kill(id, SIGTERM) == 0)
        waitpid(id, nullptr, 0);
}

void Process::signal(int number) const {
    kill(id, number);
}

int Process::exitCode() {
    if (int status = 0; code == STILL_RUNNING && waitpid(id, &status, WNOHANG) == id)
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return code;
}

bool repeatUntil(const std::function<bool()>& done, const std::function<void()>& step,
                 std::chrono::steady_clock::duration within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (step)
            step();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The server starts afresh whenever its last client leaves, as each xdotool does while a program
// is away, and a program that connects meanwhile finds no display.
DisplayServer::DisplayServer(const std::filesystem::path& folder)
    : numberFile(folder / "display"),
      server(fmt::format("Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>'{}'",
                         numberFile.string())) {}

std::string DisplayServer::waitForDisplay() const {
    std::string number;
    // The server writes its number once it takes clients, and a line feed after it.
    if (!repeatUntil([&] {
            number = files::read(numberFile).value_or("");
            return number.ends_with('\n');
        }))
        return {};
    return fmt::format("DISPLAY=:{}", std::stoi(number));
}

} // namespace kelvora
