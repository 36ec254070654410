#pragma once

#include "engine/base/Handle.h"

#include <cjson/cJSON.h>

#include <string>

namespace kelvora {

using JsonDocument = Handle<cJSON, cJSON_Delete>;

/// Null when the text is not JSON.
inline JsonDocument parseJson(const std::string& text) {
    return JsonDocument(cJSON_Parse(text.c_str()));
}

/// The document as formatted text; empty when there is no memory for it.
inline std::string printJson(const cJSON& document) {
    const Handle<char, cJSON_free> text(cJSON_Print(&document));
    return text ? text.get() : "";
}

} // namespace kelvora
