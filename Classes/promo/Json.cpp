#include "Classes/promo/Json.h"

#include <algorithm>

namespace kelvora {

std::size_t jsonTreeBytes(std::string_view text) {
    std::size_t values = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (text[at]) {
        case '"':
            // The string's bytes are counted with the rest of the text, as its copy.
            for (++at; at < text.size() && text[at] != '"'; ++at)
                at += text[at] == '\\';
            break;
        case ',':
        case '[':
        case '{':
            ++values;
            break;
        default:
            break;
        }
    }
    return values * sizeof(cJSON) + text.size();
}

JsonDocument parseJson(const std::string& text) {
    const std::size_t allowed =
        std::max(JSON_TREE_BYTES_ALWAYS_ALLOWED, JSON_TREE_BYTES_PER_TEXT_BYTE * text.size());
    if (jsonTreeBytes(text) > allowed)
        return nullptr;
    return JsonDocument(cJSON_Parse(text.c_str()));
}

} // namespace kelvora
