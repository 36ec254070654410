#include "Classes/promo/RecommendFeed.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::IsEmpty;

std::string entry(const std::string& icon, const std::string& largeIcon = "large.png") {
    return fmt::format(R"({{"id": "i", "name": "n", "type": "t", "description": "d", "extra": 1,
                           "icon346x200": "{}", "icon": "{}", "url": "u"}})",
                       largeIcon, icon);
}

std::vector<RecommendAppInfo> appsOf(const std::string& entries) {
    return parseRecommendFeed(R"({"apps": [)" + entries + "]}", "/data/").value().apps;
}

TEST(RecommendFeed, NamesPicturesAfterTheLastSegmentOfTheirAddress) {
    EXPECT_THAT(
        appsOf(entry("http://a.example/../x/icon.png?v=2")),
        ElementsAre(FieldsAre("i", "n", "t", "d", "large.png", "http://a.example/../x/icon.png?v=2",
                              "u", "/data/icon.png?v=2", "/data/large.png")));
}

TEST(RecommendFeed, SkipsIncompleteEntriesAndKeepsTheOrderOfTheRest) {
    std::string numberForText = entry("x");
    numberForText.replace(numberForText.find("\"t\""), 3, "7");
    EXPECT_THAT(
        appsOf(entry("b") + R"(, {"id": "i"}, 5, null, ["id"], )" + numberForText + "," +
               entry("a")),
        ElementsAre(Field(&RecommendAppInfo::icon, "b"), Field(&RecommendAppInfo::icon, "a")));
}

TEST(RecommendFeed, SkipsEntriesWhosePicturesCouldReplaceOtherFiles) {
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
    for (const std::string& name : {std::string(255, 'n'), std::string("é json.text")})
        EXPECT_EQ(appsOf(entry(name)).size(), 1u) << name;
}

TEST(RecommendFeed, ATextWithoutAppsIsNoFeed) {
    const std::string texts[]{
        "", "<html>", "{}", "[1]", "7", R"({"apps": [)", std::string(100000, '[')};
    for (const std::string& text : texts)
        EXPECT_FALSE(parseRecommendFeed(text, "/data/")) << text.substr(0, 20);
    EXPECT_THAT(appsOf(""), IsEmpty());
}

TEST(RecommendFeed, RefusesATextWhoseTreeWouldCostFarMoreThanTheText) {
    const auto repeated = [](const std::string& part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += part;
        return text;
    };
    const std::string app = entry("http://promo.example/icons/app.png");
    const std::string manyApps = repeated(app + ",", 20000) + app;
    const std::string zeros = repeated("0,", 200000) + "0";
    const std::string deepMembers = repeated(R"({"a":)", 900) + "{" +
                                    repeated(R"("b":0,)", 100000) + R"("b":0})" +
                                    std::string(900, '}');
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

} // namespace
} // namespace kelvora
