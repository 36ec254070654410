/*
 * Tests how drawings with templates expand to plain SVG, what their faults say and which files
 * they report as read. Each test writes small drawings into a folder of its own and expands
 * main.svg with the values of the palette.
 */
#include "tools/Drawings.h"

#include "tests/tools/SourceFolder.h"

namespace kelvora::packager {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class Templates : public SourceFolder {
protected:
    // The file uses r without setting it, so the drawing that includes it has to supply one.
    Templates() { addDrawing("dot.svg", R"(<k:let twice="{{r * 2}}"/>({{twice}} {{lamp}}))"); }

    /// What the content of a drawing expands to.
    std::string expand(std::string_view content) {
        addDrawing("main.svg", content);
        Drawings drawings(folder.path());
        const std::string svg = drawings.expand("main.svg", drawings.palette());
        // Cuts off the root element, from the first closing bracket to the last opening one, so
        // the cases need to state only what lies inside it.
        const size_t start = svg.find('>') + 1;
        return svg.substr(start, svg.rfind('<') - start);
    }
};

TEST_F(Templates, ExpandToPlainSvg) {
    // The cases also settle scope: a value set inside an element or an included file is gone after
    // it, while an included file sees the values around it. A repeat takes in both ends, and the
    // content of a failed condition is not evaluated, or the unknown b would be a fault.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<g fill="{{lamp}}"><!-- {{unknown}} -->{{1 + 1}}</g>)", R"(<g fill="#ffc866">2</g>)"},
        {R"(<k:let a="2" b="{{a * 3}}"/>{{b}})", "6"},
        {R"(<k:let a="1"/><g><k:let a="{{a + 1}}"/>{{a}}</g>{{a}})", "<g>2</g>1"},
        {R"(<k:repeat var="i" from="-1" to="{{1 + 1}}">{{i}};</k:repeat>)", "-1;0;1;2;"},
        {R"(<k:repeat var="i" from="1" to="0">never</k:repeat>)", ""},
        {R"(<k:if test="{{2 > 1}}">a</k:if><k:if test="0">{{b}}</k:if><k:if test="">c</k:if>)",
         "a"},
        {R"(<k:include href="dot.svg" r="4"/>{{value('twice', 'gone')}})", "(8 #ffc866)gone"},
        {R"(<k:let r="5"/><k:include href="dot.svg" lamp="off"/>)", "(10 off)"},
        {R"(<g id="{{'&lt;&amp;&quot;'}}">&amp;</g>)", R"(<g id="&#60;&#38;&#34;">&#38;</g>)"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(expand(content), expected) << content;
}

TEST_F(Templates, FaultsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<g x="{{wdith}}"/>)", "{{wdith}}"},
        {R"(<k:include href="dot.svg"/>)", "dot.svg:1: {{r * 2}}"},
        {R"(<k:include href="absent.svg"/>)", "there is no file"},
        {R"(<k:include href="main.svg"/>)", "includes itself"},
        {R"(<k:repeat var="i" from="0"/>)", "needs the attribute 'to'"},
        {R"(<k:else/>)", "no element <k:else>"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT(faultOf([&] { expand(std::string("\n\n") + bad.first); }),
                    AllOf(HasSubstr("main.svg:3"), HasSubstr(bad.second)));
}

TEST_F(Templates, ReportEveryFileThatADrawingDependsOn) {
    addDrawing("main.svg", R"(<k:include href="dot.svg" r="1"/>)");
    // This file is in the folder but not included, so it must stay out of the list.
    addDrawing("unused.svg", "");
    Drawings drawings(folder.path());
    drawings.expand("main.svg", drawings.palette());
    const auto& root = folder.path();
    EXPECT_THAT(
        drawings.filesRead(),
        testing::UnorderedElementsAre(root / "palette.svg", root / "main.svg", root / "dot.svg"));
}

} // namespace
} // namespace kelvora::packager
