/*
 * Passes lines to one sink or to standard error and remembers the errors reported once. One mutex
 * guards both and stays locked while the sink runs, so a sink must not write to the log itself.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace kelvora {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    std::set<std::string> reported;

    void write(LogLevel level, const std::string& line) const {
        if (sink)
            sink(level, line);
        else if (level == LogLevel::error)
            std::fprintf(stderr, "%s\n", line.c_str());
    }
};

auto& state = *new LogState;

} // namespace

void setLogSink(LogSink sink) {
    const std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
    // The new sink has seen none of the earlier errors, so they may come once more.
    state.reported.clear();
}

void writeLog(LogLevel level, const std::string& line) {
    const std::lock_guard lock(state.mutex);
    state.write(level, line);
}

void writeErrorOnce(const std::string& line) {
    const std::lock_guard lock(state.mutex);
    if (state.reported.insert(line).second)
        state.write(LogLevel::error, line);
}

} // namespace kelvora
