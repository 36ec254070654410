/*
 * Turns a drawing with `k:` elements into plain SVG by walking its tree and appending to one
 * string. Nested scopes follow the tree, so values named inside an element, a loop turn or an
 * include end with it. Parsed files are shared under a lock, while each expansion has its own
 * string and depth, which lets threads work side by side. The palette is loaded in the
 * constructor, before any drawing.
 */
#include "tools/Drawings.h"

#include "tools/Error.h"
#include "tools/Expression.h"

namespace kelvora::packager {

namespace {

constexpr std::string_view NAMESPACES =
    R"( xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")";
constexpr int DEEPEST_INCLUDE = 32;

Value valueOf(const XmlNode& node, std::string_view text, const Scope& scope) {
    return within(node.place, [&] { return interpolate(text, scope); });
}

Value attributeOf(const XmlNode& node, std::string_view name, const Scope& scope) {
    return within(node.place, [&] { return interpolate(node.require(name), scope); });
}

int boundOf(const XmlNode& node, std::string_view name, const Scope& scope) {
    return within(node.place, [&] { return interpolate(node.require(name), scope).integer(); });
}

/// Writes out one drawing.
class Expansion {
public:
    explicit Expansion(Drawings& drawings) : drawings(drawings) {}

    std::string document(const XmlNode& root, const Scope& scope) {
        element(root, scope, NAMESPACES);
        return std::move(svg);
    }

    /// Values that the children name are left in `scope`.
    void children(const XmlNode& parent, Scope& scope) {
        // Order matters: a `k:let` changes the scope for the siblings after it, not for those
        // already written.
        for (const XmlNode& child : parent.children)
            node(child, scope);
    }

private:
    void node(const XmlNode& node, Scope& scope) {
        if (node.isText())
            svg += escapeXml(valueOf(node, node.text, scope).text());
        else if (node.name == "k:let")
            let(node, scope);
        else if (node.name == "k:repeat")
            repeat(node, scope);
        else if (node.name == "k:if")
            condition(node, scope);
        else if (node.name == "k:include")
            include(node, scope);
        else if (node.name.starts_with("k:"))
            throw Error("{}: there is no element <{}>", node.place, node.name);
        else
            element(node, scope);
    }

    void element(const XmlNode& node, const Scope& scope, std::string_view declarations = "") {
        svg += fmt::format("<{}{}", node.name, declarations);
        // Attributes are worked out in the outer scope, before `inner` exists, so a `k:let` within
        // the element cannot alter them.
        for (const auto& [name, text] : node.attributes)
            svg += fmt::format(" {}=\"{}\"", name, escapeXml(valueOf(node, text, scope).text()));
        svg += '>';
        Scope inner(&scope);
        children(node, inner);
        svg += fmt::format("</{}>", node.name);
    }

    static void let(const XmlNode& node, Scope& scope) {
        for (const auto& [name, text] : node.attributes)
            scope.set(name, valueOf(node, text, scope));
    }

    void repeat(const XmlNode& node, const Scope& scope) {
        const std::string counter = attributeOf(node, "var", scope).text();
        const int last = boundOf(node, "to", scope);
        // Both ends are included: 0 to 3 gives four copies, and a `to` below `from` gives none.
        for (int i = boundOf(node, "from", scope); i <= last; ++i) {
            Scope inner(&scope);
            inner.set(counter, i);
            children(node, inner);
        }
    }

    void condition(const XmlNode& node, const Scope& scope) {
        Scope inner(&scope);
        if (attributeOf(node, "test", scope).isTrue())
            children(node, inner);
    }

    // The attributes are arguments: each sees the includer's values, and not the others.
    void include(const XmlNode& node, const Scope& scope) {
        const std::string source = attributeOf(node, "href", scope).text();
        Scope inner(&scope);
        // Reading from `scope` rather than `inner` lets an argument such as w="{{w * 2}}" pass on
        // a changed value under the same name.
        for (const auto& [name, text] : node.attributes)
            inner.set(name, valueOf(node, text, scope));
        // Counts how deep includes are nested, not their total, since it drops again below; the
        // 33rd level is refused.
        if (++depth > DEEPEST_INCLUDE)
            throw Error("{}: {} includes itself without end", node.place, source);
        within(node.place, [&] { children(drawings.load(source), inner); });
        --depth;
    }

    Drawings& drawings;
    std::string svg;
    int depth = 0;
};

} // namespace

Drawings::Drawings(std::filesystem::path folder) : folder(std::move(folder)) {
    // Run for the values alone: the names land in `paletteValues`, and any text written is dropped
    // with the temporary.
    Expansion(*this).children(load("palette.svg"), paletteValues);
}

std::string Drawings::expand(const std::filesystem::path& source, const Scope& parameters) {
    return Expansion(*this).document(load(source), parameters);
}

// The lock is held while reading, so two threads do not read the same file twice. The reference
// outlives the lock because a map does not move its entries and none is erased.
const XmlNode& Drawings::load(const std::filesystem::path& source) {
    const auto file = (folder / source).lexically_normal();
    const std::scoped_lock lock(mutex);
    if (!roots.contains(file))
        roots.emplace(file, readXml(file));
    return roots.at(file);
}

// Lists what has been read so far, palette included, so it is complete once the last drawing has
// been expanded.
std::vector<std::filesystem::path> Drawings::filesRead() {
    const std::scoped_lock lock(mutex);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : roots)
        files.push_back(entry.first);
    return files;
}

} // namespace kelvora::packager
