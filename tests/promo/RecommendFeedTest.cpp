/*
 * Parses hand-built JSON texts and checks which entries become apps, which file names their
 * pictures get, and which texts are refused because their tree would take too much memory. The
 * helpers build on one another: one writes a single app, one wraps entries into a feed and parses
 * it, one grows a text until its cost matters. The tests on cost compare the heap before and after
 * a parse with the bound that the parser sets itself. No game or server runs here.
 */
#include "Classes/promo/RecommendFeed.h"

#include "tests/support/Heap.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::IsEmpty;

// The arguments go in unescaped, so a caller that wants an escape in the JSON has to write it out.
// "extra" is a member that no app has, which shows that unknown members do no harm.
std::string entry(const std::string& icon, const std::string& largeIcon = "large.png") {
    return fmt::format(R"({{"id": "i", "name": "n", "type": "t", "description": "d", "extra": 1,
                           "icon346x200": "{}", "icon": "{}", "url": "u"}})",
                       largeIcon, icon);
}

// value() throws when the text is no feed, so this suits only lists that parse, the empty one
// included.
std::vector<RecommendAppInfo> appsOf(const std::string& entries) {
    return parseRecommendFeed(R"({"apps": [)" + entries + "]}", "/data/").value().apps;
}

std::string repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

/// Parses as the given parser does, and answers whether the text was taken and what its tree cost.
template <class Parse>
std::pair<bool, std::size_t> parsedAndCost(const std::string& text, Parse parse) {
    // The document is still alive when the heap is read again, so the difference is the tree
    // itself. It is freed on return, and the next measurement starts without it.
    const std::size_t before = heapBytesInUse();
    const JsonDocument document = parse(text);
    return {document != nullptr, heapBytesInUse() - before};
}

TEST(RecommendFeed, NamesPicturesAfterTheLastSegmentOfTheirAddress) {
    EXPECT_THAT(
        appsOf(entry("http://a.example/../x/icon.png?v=2")),
        ElementsAre(FieldsAre("i", "n", "t", "d", "large.png", "http://a.example/../x/icon.png?v=2",
                              "u", "/data/icon.png?v=2", "/data/large.png")));
}

TEST(RecommendFeed, SkipsIncompleteEntriesAndKeepsTheOrderOfTheRest) {
    // The first "t" with its quotes is the value of "type", as the key is longer. Putting 7 there
    // leaves an entry that is complete but for one member of the wrong kind.
    std::string numberForText = entry("x");
    numberForText.replace(numberForText.find("\"t\""), 3, "7");
    EXPECT_THAT(
        appsOf(entry("b") + R"(, {"id": "i"}, 5, null, ["id"], )" + numberForText + "," +
               entry("a")),
        ElementsAre(Field(&RecommendAppInfo::icon, "b"), Field(&RecommendAppInfo::icon, "a")));
}

TEST(RecommendFeed, SkipsEntriesWhosePicturesCouldReplaceOtherFiles) {
    // The empty name gives an address that ends in its slash. The doubled backslashes leave
    // escapes for the JSON parser, so the names are judged after decoding: a backslash, a line
    // break and a DEL character.
    const std::string unsafeNames[]{
        "",
        "..",
        ".hidden",
        "json.text",
        "GameData_1_1.xml",
        "myGameData.png",
        "a\\\\b.png",
        "a\\nb.png",
        "a\\u007f.png",
        std::string(256, 'n'),
    };
    for (const std::string& name : unsafeNames) {
        EXPECT_THAT(appsOf(entry("http://a.example/" + name)), IsEmpty()) << name;
        EXPECT_THAT(appsOf(entry("fine.png", "http://a.example/" + name)), IsEmpty()) << name;
    }
    // The limits from the other side: 255 bytes are taken where 256 are not, and "json.text" is
    // refused as a whole name but not as the end of a longer one.
    for (const std::string& name : {std::string(255, 'n'), std::string("é json.text")})
        EXPECT_EQ(appsOf(entry(name)).size(), 1u) << name;
}

TEST(RecommendFeed, ATextWithoutAppsIsNoFeed) {
    // The last text opens 100000 arrays, so a parser that went one call deeper for each bracket
    // without a limit could exhaust the stack.
    const std::string texts[]{
        "", "<html>", "{}", "[1]", "7", R"({"apps": [)", std::string(100000, '[')};
    for (const std::string& text : texts)
        EXPECT_FALSE(parseRecommendFeed(text, "/data/")) << text.substr(0, 20);
    EXPECT_THAT(appsOf(""), IsEmpty());
}

TEST(RecommendFeed, RefusesATextWhoseTreeWouldCostFarMoreThanTheText) {
    const std::string app = entry("http://promo.example/icons/app.png");
    const std::string manyApps = repeated(app + ",", 20000) + app;
    // Two bytes of text for each number, and each number is a node of its own in the tree: 400001
    // bytes make 200001 nodes.
    const std::string zeros = repeated("0,", 200000) + "0";
    // 900 levels stay below the 1000 that cJSON allows by default, so the depth alone need not
    // refuse this text. The weight is in the 100001 members of the innermost object.
    const std::string deepMembers = repeated(R"({"a":)", 900) + "{" +
                                    repeated(R"("b":0,)", 100000) + R"("b":0})" +
                                    std::string(900, '}');
    // The note of a million commas is one string and so one node; an estimate that took commas
    // inside strings for separators would refuse it.
    const struct {
        std::string text;
        bool isKept;
    } cases[]{
        {R"({"apps": [)" + manyApps + "]}", true},
        {R"({"apps": [], "note": ")" + std::string(1000000, ',') + R"("})", true},
        {R"({"apps": [)" + app + R"(], "counts": [0, 0, 0]})", true},
        {R"({"apps": [)" + app + R"(], "counts": [)" + zeros + "]}", false},
        {R"({"apps": [)" + app + R"(], "nested": )" + deepMembers + "}", false},
    };
    for (const auto& [text, isKept] : cases)
        EXPECT_EQ(parseRecommendFeed(text, "/data/").has_value(), isKept) << text.substr(0, 80);
}

// The values that cost a tree the most for their text, each padded with more and more spaces, so
// that every kind goes from far over the bound to under it; and real apps, which are always kept.
TEST(RecommendFeed, NoTextThatIsTakenCostsMoreThanTheBound) {
    constexpr std::size_t TEXT_BYTES = 256 << 10;
    const std::string minimalApp =
        R"({"id":"","name":"","type":"","description":"","icon346x200":"a","icon":"a","url":""})";
    const std::string app = entry("http://promo.example/icons/app.png");
    const struct {
        const char* kind;
        std::string head, part, tail;
        bool isCheap;
    } kinds[]{
        {"members of empty strings", R"({"m": {)", R"("":"")", R"("":""}})", false},
        {"members of numbers", R"({"m": {)", R"("":0)", R"("":0}})", false},
        {"numbers", "[", "0", "0]", false},
        {"empty objects", "[", "{}", "{}]", false},
        {"minimal apps", R"({"apps": [)", minimalApp, minimalApp + "]}", false},
        {"apps", R"({"apps": [)", app, app + "]}", true},
    };
    const auto unbounded = [](const std::string& text) {
        return JsonDocument(cJSON_Parse(text.c_str()));
    };
    for (const auto& [kind, head, part, tail, isCheap] : kinds) {
        for (int padding = 0; padding <= 24; ++padding) {
            // The division keeps the text near 256 KiB whatever the padding: "0" alone makes
            // 131072 items of 2 bytes, and with 24 spaces 10082 items of 26.
            const std::string item = part + std::string(padding, ' ') + ",";
            const std::string text = head + repeated(item, TEXT_BYTES / item.size()) + tail;
            const std::size_t allowed = jsonTreeBytesAllowed(text.size());
            // Measured with plain cJSON first, as a refused text leaves no tree from which its
            // cost could be read.
            const std::size_t cost = parsedAndCost(text, unbounded).second;
            const auto [isTaken, costTaken] = parsedAndCost(text, parseJson);
            SCOPED_TRACE(fmt::format("{}, padded by {}: {:.1f} bytes of tree a byte", kind, padding,
                                     double(cost) / double(text.size())));
            if (isTaken) {
                EXPECT_LE(costTaken, allowed);
            }
            if (isCheap) {
                EXPECT_TRUE(isTaken);
            }
            // Where the figures are the program's, every kind but apps costs more than the bound,
            // and only that is refused. They leave out the few blocks that the library keeps in
            // hand for reuse, hence the margin.
            if (!HEAP_OF_A_SANITIZER) {
                // Unpadded, the kinds must split exactly into apps taken and the rest refused.
                // With padding either answer is right, as long as a refusal had a cost to justify
                // it.
                EXPECT_TRUE(padding > 0 || isTaken == isCheap);
                EXPECT_TRUE(isTaken || cost > allowed - allowed / 100) << "refused for less";
            }
        }
    }
}

TEST(RecommendFeed, MakesRoomOnlyForEntriesThatCouldBeApps) {
    const std::string app = entry("app.png");
    // One member fewer than the seven that an app needs, so the entry can be ruled out by its
    // count alone.
    const std::string sixMembers = R"({"a": 0, "b": 0, "c": 0, "d": 0, "e": 0, "f": 0})";
    for (const std::string& other : {std::string("0"), std::string("{}"), sixMembers, app}) {
        // Spaced out, so that the text is not refused for its cost.
        const std::string entries = repeated(other + std::string(200, ' ') + ",", 10000);
        // The feed is moved out of the result, which keeps the capacity of its list; a copy could
        // trim it and hide the excess.
        const RecommendFeed feed =
            parseRecommendFeed(R"({"apps": [)" + entries + app + "]}", "/data/").value();
        // Room for all 10001 entries would show here as a capacity of 10001 beside a size of 1.
        // When the others are apps too, both are 10001.
        EXPECT_EQ(feed.apps.capacity(), feed.apps.size()) << other;
    }
}

} // namespace
} // namespace kelvora
