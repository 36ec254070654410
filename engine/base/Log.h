#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

namespace kelvora {

enum class LogLevel { info, error };
using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Sends the log elsewhere. Without a sink errors go to standard error and the rest nowhere.
void setLogSink(LogSink sink);

/// May be called from any thread.
void writeLog(LogLevel level, const std::string& line);
/// Writes an error unless the same line was written before: for faults met on every frame.
void writeErrorOnce(const std::string& line);

template <class... Arguments>
void logInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    writeLog(LogLevel::info, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void logError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    writeLog(LogLevel::error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void logErrorOnce(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    writeErrorOnce(fmt::format(format, std::forward<Arguments>(arguments)...));
}

} // namespace kelvora
