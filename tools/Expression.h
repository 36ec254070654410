#pragma once

#include "tools/Value.h"

#include <string_view>

namespace kelvora::packager {

/// Works out one expression. A fault is reported together with the expression.
Value evaluate(std::string_view expression, const Scope& scope);

/// Fills in every `{{ expression }}`. A text that is one expression alone keeps its exact value.
Value interpolate(std::string_view text, const Scope& scope);

} // namespace kelvora::packager
