#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace kelvora {

/// A command line running beside the test, ended when the object goes if it still runs.
class Process {
public:
    static constexpr int STILL_RUNNING = -1;

    explicit Process(const std::string& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    void signal(int number) const;
    /// Its exit status, 128 and the number of a signal that ended it, or STILL_RUNNING.
    int exitCode();

private:
    pid_t id = 0;
    int code = STILL_RUNNING;
};

/// Takes the step until it is done, and answers whether that came about in time.
bool repeatUntil(const std::function<bool()>& done, const std::function<void()>& step = nullptr,
                 std::chrono::steady_clock::duration within = std::chrono::seconds(120));

/// An X server of the test's own, without a screen.
class DisplayServer {
public:
    /// Starts it. The folder takes the file in which it tells its number.
    explicit DisplayServer(const std::filesystem::path& folder);

    /// What names the server to a program, as DISPLAY=:N, once it takes clients; nothing where it
    /// did not come up in time.
    std::string waitForDisplay() const;

private:
    std::filesystem::path numberFile;
    Process server;
};

} // namespace kelvora
