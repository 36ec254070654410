#include "engine/render/TextFitting.h"

#include "engine/base/Unicode.h"

#include <cctype>
#include <utility>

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

/// Parts of one text, each a view into it, so that consecutive ones joined again keep what stood
/// between them: the spaces between words, and nothing between the pieces of a broken word.
class Parts {
public:
    explicit Parts(std::vector<std::string_view> parts) : parts(std::move(parts)) {}

    std::size_t size() const { return parts.size(); }

    /// Parts `first` up to but not including `last`.
    std::string_view join(std::size_t first, std::size_t last) const {
        const char* begin = parts[first].data();
        const char* end = parts[last - 1].data() + parts[last - 1].size();
        return {begin, static_cast<std::size_t>(end - begin)};
    }

private:
    std::vector<std::string_view> parts;
};

/// The widths of every line that may be made of consecutive parts: one part always, more only
/// while they fit. `widths[first][count - 1]` is that of `count` parts from `first` on.
using LineWidths = std::vector<std::vector<float>>;

LineWidths measureLines(const Parts& parts, float maxWidth, const TextWidth& width) {
    LineWidths widths(parts.size());
    for (std::size_t first = 0; first < parts.size(); ++first)
        for (std::size_t last = first + 1; last <= parts.size(); ++last) {
            const float lineWidth = width(parts.join(first, last));
            if (last > first + 1 && lineWidth > maxWidth)
                break;
            widths[first].push_back(lineWidth);
        }
    return widths;
}

/// Of all the ways of making the fewest lines, the one whose widths differ least: the sum of the
/// squared widths is smallest where the same total is shared most evenly.
void setEvenly(const Parts& parts, float maxWidth, const TextWidth& width,
               std::vector<std::string>& lines) {
    const std::size_t count = parts.size();
    const LineWidths widths = measureLines(parts, maxWidth, width);

    // The best setting of the parts from each one on, found from the last part back.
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

    for (std::size_t first = 0; first < count; first = best[first].next)
        lines.emplace_back(parts.join(first, best[first].next));
}

/// Punctuation that a line may end with inside a word: not what opens, as a bracket or a quote.
bool mayBreakAfter(char32_t character) {
    constexpr std::u32string_view OPENING = U"([{<\"'`";
    return character < 0x80 && std::ispunct(static_cast<int>(character)) &&
           OPENING.find(character) == std::u32string_view::npos;
}

/// Splits the word after each run of punctuation, and a part still too wide between its
/// characters.
std::vector<std::string_view> piecesOf(std::string_view word, float maxWidth,
                                       const TextWidth& width) {
    std::vector<std::string_view> segments;
    bool afterPunctuation = false;
    std::size_t start = 0;
    for (std::string_view rest = word; !rest.empty();) {
        const std::size_t at = word.size() - rest.size();
        const std::optional<char32_t> character = takeCharacter(rest);
        const bool isBreak = character && mayBreakAfter(*character);
        if (afterPunctuation && !isBreak) {
            segments.push_back(word.substr(start, at - start));
            start = at;
        }
        afterPunctuation = isBreak;
    }
    segments.push_back(word.substr(start));

    std::vector<std::string_view> pieces;
    for (std::string_view segment : segments) {
        if (width(segment) <= maxWidth) {
            pieces.push_back(segment);
            continue;
        }
        for (std::string_view rest = segment; !rest.empty();) {
            const std::string_view before = rest;
            takeCharacter(rest);
            pieces.push_back(before.substr(0, before.size() - rest.size()));
        }
    }
    return pieces;
}

/// Words that fit share lines; a word wider than a line has lines of its own, as few and as even
/// as its pieces allow.
std::vector<std::string> breakParagraph(std::string_view paragraph, float maxWidth,
                                        const TextWidth& width) {
    std::vector<std::string> lines;
    std::vector<std::string_view> fitting;
    const auto setFitting = [&] {
        if (!fitting.empty())
            setEvenly(Parts(std::exchange(fitting, {})), maxWidth, width, lines);
    };
    for (std::string_view word : split(paragraph, ' ')) {
        if (word.empty())
            continue;
        if (width(word) <= maxWidth) {
            fitting.push_back(word);
            continue;
        }
        setFitting();
        setEvenly(Parts(piecesOf(word, maxWidth, width)), maxWidth, width, lines);
    }
    setFitting();
    if (lines.empty())
        lines.emplace_back();
    return lines;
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

std::string endToWidth(std::string_view text, float maxWidth, const TextWidth& width) {
    std::string_view end = text;
    std::string_view longer;
    while (!end.empty() && width(end) > maxWidth) {
        longer = end;
        takeCharacter(end);
    }
    return std::string(end.empty() ? longer : end);
}

} // namespace kelvora
