#pragma once

#include <cstdlib>

namespace kelvora {

/// A number from the environment, by which a longer run than the usual one is asked for.
inline long requested(const char* variable, long usually) {
    const char* text = std::getenv(variable);
    return text ? std::atol(text) : usually;
}

} // namespace kelvora
