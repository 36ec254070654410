#pragma once

#include "tools/Value.h"

#include <span>
#include <string_view>

namespace kelvora::packager {

/// Calls one of the functions that expressions may use.
Value callFunction(std::string_view name, std::span<const Value> arguments, const Scope& scope);

} // namespace kelvora::packager
