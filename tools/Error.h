#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace kelvora::packager {

/// A fault in a source file, worded for the person who edits it.
struct Error : std::runtime_error {
    template <typename... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Runs `work`, and puts `place` in front of the message of any fault that it meets.
template <typename Work>
auto within(const std::string& place, Work&& work) {
    try {
        return work();
    } catch (const Error& error) {
        throw Error("{}: {}", place, error.what());
    }
}

} // namespace kelvora::packager
