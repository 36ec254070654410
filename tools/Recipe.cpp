/*
 * Turns a recipe's XML into a flat list of frames whose attributes are already interpolated. The
 * heading is read first, because whether it gave a list name decides which element and which rules
 * apply to the children. Repeated frames are then expanded one by one, and the finished list is
 * checked for clashes. The frames' scopes point to the palette, which must therefore outlive the
 * recipe.
 */
#include "tools/Recipe.h"

#include "tools/Error.h"
#include "tools/Expression.h"
#include "tools/Image.h"
#include "tools/Xml.h"

#include <algorithm>
#include <set>

namespace kelvora::packager {

namespace {

// These steer the frame itself; other attributes become parameters for its drawing.
constexpr std::string_view OWN_ATTRIBUTES[] = {"name", "source", "file", "trim", "from", "to"};

// Takes its scope by value, so one frame's parameters do not reach the next. They are set in
// document order, so an attribute can use those before it, as well as n and t in a repetition.
Recipe::Frame readFrame(const XmlNode& node, Scope scope) {
    for (const auto& [name, text] : node.attributes)
        if (std::ranges::count(OWN_ATTRIBUTES, name) == 0)
            scope.set(name, interpolate(text, scope));
    const auto filled = [&](const std::string& text) { return interpolate(text, scope).text(); };
    const auto optional = [&](const char* name) {
        return node.find(name) ? filled(*node.find(name)) : "";
    };

    // A picture is named after its file, so its name serves as both. Trimming is off for it and
    // for JPEG files.
    const bool single = node.name == "picture";
    const std::string name = filled(node.require("name"));
    const std::string file = single ? name : optional("file");
    return {.name = name,
            .source = filled(node.require("source")),
            .file = file,
            .trim = !single && !isJpeg(file) && optional("trim") != "false",
            .parameters = scope,
            .place = fmt::format("{}: {}", node.place, name)};
}

void addFrames(Recipe& recipe, const XmlNode& node, const Scope& palette) {
    const std::string_view expected = recipe.listName.empty() ? "picture" : "frame";
    if (node.name != expected)
        throw Error("expected <{}>, not <{}>", expected, node.name);
    // Either attribute alone makes this a repetition, and `require` then reports the one that is
    // missing.
    if (!node.find("from") && !node.find("to")) {
        recipe.frames.push_back(readFrame(node, Scope(&palette)));
        return;
    }
    const int first = interpolate(node.require("from"), palette).integer();
    const int last = interpolate(node.require("to"), palette).integer();
    if (last < first)
        throw Error("'to' is less than 'from'");
    for (int n = first; n <= last; ++n) {
        Scope scope(&palette);
        scope.set("n", n);
        // Runs from 0 up to but not including 1, so that a looping animation does not show its
        // first position twice: from 0 to 3 gives 0, 0.25, 0.5 and 0.75. The 1.0 also makes the
        // division a fractional one.
        scope.set("t", (n - first) / (last - first + 1.0));
        recipe.frames.push_back(readFrame(node, scope));
    }
}

Recipe readHeading(const XmlNode& root) {
    Recipe recipe;
    // The defaults describe single pictures: no list name, no shared texture, scale 1 and no
    // halves.
    if (root.name == "pictures")
        return recipe;
    if (root.name != "sheet")
        throw Error("expected <sheet> or <pictures>, not <{}>", root.name);
    recipe.listName = root.require("name");
    if (const std::string* texture = root.find("texture"))
        recipe.texture = *texture;
    if (const std::string* scale = root.find("scale"))
        recipe.scale = Value(*scale).number();
    const std::string* half = root.find("half");
    // Halves are made at a scale of exactly 2 unless the heading says half="false"; the half then
    // has one pixel to a point.
    recipe.halves = recipe.scale == 2 && !(half && *half == "false");
    return recipe;
}

void checkFrames(const Recipe& recipe) {
    // Starting with the list and the texture keeps a frame's own file from overwriting either of
    // them.
    std::set<std::string> names, files{recipe.listName, recipe.texture};
    for (const Recipe::Frame& frame : recipe.frames) {
        if (!names.insert(frame.name).second)
            throw Error("{}: the name is used twice", frame.place);
        if (frame.file.empty() && recipe.texture.empty())
            throw Error("{}: needs a 'file', as the sheet has no 'texture'", frame.place);
        if (!frame.file.empty() && !files.insert(frame.file).second)
            throw Error("{}: the file {} is used twice", frame.place, frame.file);
    }
}

} // namespace

// With halves, a texture a.png yields a.png and half_a.png. The list has no half, and empty names
// are skipped.
std::vector<std::string> Recipe::files() const {
    std::vector<std::string> names;
    const auto add = [&](const std::string& name, bool withHalf) {
        if (!name.empty())
            names.push_back(name);
        if (!name.empty() && withHalf)
            names.push_back(HALF_PREFIX + name);
    };
    add(listName, false);
    add(texture, halves);
    for (const Frame& frame : frames)
        add(frame.file, halves);
    return names;
}

Recipe readRecipe(const std::filesystem::path& file, const Scope& palette) {
    const XmlNode root = readXml(file);
    Recipe recipe = within(root.place, [&] { return readHeading(root); });
    for (const XmlNode& node : root.children)
        if (!node.isText())
            within(node.place, [&] { addFrames(recipe, node, palette); });
    // Runs last, since a clash can lie between frames from different elements.
    checkFrames(recipe);
    return recipe;
}

} // namespace kelvora::packager
