#include "engine/render/TextFitting.h"

#include "engine/base/Unicode.h"

namespace kelvora {
namespace {

constexpr std::string_view ELLIPSIS = "…";

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

/// The words of a paragraph, which keep the spaces between them when they are joined again.
class Words {
public:
    explicit Words(std::string_view paragraph) {
        for (std::string_view word : split(paragraph, ' '))
            if (!word.empty())
                words.push_back(word);
    }

    std::size_t size() const { return words.size(); }

    /// Words `first` up to but not including `last`.
    std::string_view join(std::size_t first, std::size_t last) const {
        const char* begin = words[first].data();
        const char* end = words[last - 1].data() + words[last - 1].size();
        return {begin, static_cast<std::size_t>(end - begin)};
    }

private:
    std::vector<std::string_view> words;
};

/// The widths of every line that may be made of consecutive words: one word always, more only
/// while they fit. `widths[first][count - 1]` is that of `count` words from `first` on.
using LineWidths = std::vector<std::vector<float>>;

LineWidths measureLines(const Words& words, float maxWidth, const TextWidth& width) {
    LineWidths widths(words.size());
    for (std::size_t first = 0; first < words.size(); ++first)
        for (std::size_t last = first + 1; last <= words.size(); ++last) {
            const float lineWidth = width(words.join(first, last));
            if (last > first + 1 && lineWidth > maxWidth)
                break;
            widths[first].push_back(lineWidth);
        }
    return widths;
}

/// Of all the ways of making the fewest lines, the one whose widths differ least: the sum of the
/// squared widths is smallest where the same total is shared most evenly.
std::vector<std::string> breakParagraph(std::string_view paragraph, float maxWidth,
                                        const TextWidth& width) {
    const Words words(paragraph);
    const std::size_t count = words.size();
    if (count == 0)
        return {""};
    const LineWidths widths = measureLines(words, maxWidth, width);

    // The best setting of the words from each one on, found from the last word back.
    struct Setting {
        std::size_t lines = 0;
        float cost = 0;
        std::size_t next = 0;

        bool isBetterThan(const Setting& other) const {
            return other.lines == 0 || lines < other.lines ||
                   (lines == other.lines && cost < other.cost);
        }
    };
    std::vector<Setting> best(count + 1);
    for (std::size_t first = count; first-- > 0;)
        for (std::size_t taken = 1; taken <= widths[first].size(); ++taken) {
            const Setting& rest = best[first + taken];
            const float lineWidth = widths[first][taken - 1];
            const Setting candidate{rest.lines + 1, rest.cost + lineWidth * lineWidth,
                                    first + taken};
            if (candidate.isBetterThan(best[first]))
                best[first] = candidate;
        }

    std::vector<std::string> result;
    for (std::size_t first = 0; first < count; first = best[first].next)
        result.emplace_back(words.join(first, best[first].next));
    return result;
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : split(text, '\n'))
        for (std::string& line : breakParagraph(paragraph, maxWidth, width))
            lines.push_back(std::move(line));
    return lines;
}

std::string cutToWidth(std::string_view text, float maxWidth, const TextWidth& width) {
    if (width(text) <= maxWidth)
        return std::string(text);
    // The longest start of whole characters that still fits with the ellipsis.
    std::string best(ELLIPSIS);
    std::string start;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view before = rest;
        takeCharacter(rest);
        start.append(before.substr(0, before.size() - rest.size()));
        std::string candidate = start.substr(0, start.find_last_not_of(' ') + 1);
        candidate += ELLIPSIS;
        if (width(candidate) > maxWidth)
            break;
        best = std::move(candidate);
    }
    return best;
}

} // namespace kelvora
