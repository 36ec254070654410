/*
 * Tests the expression language of the drawings: its values, its faults, its use inside texts and
 * its functions for motion and noise. The tests share a scope with a number, a numeric text and a
 * text that names another value. Results are mostly compared as text, so the way a number is
 * written is tested along with it.
 */
#include "tools/Expression.h"

#include "tests/tools/Faults.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kelvora::packager {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using Case = std::pair<const char*, const char*>;

class Expressions : public testing::Test {
protected:
    Expressions() {
        scope.set("n", 3);
        scope.set("width", std::string("12.5"));
        scope.set("kind", std::string("red"));
        scope.set("red", std::string("#ff0000"));
    }

    double number(const std::string& expression) { return evaluate(expression, scope).number(); }

    Scope scope;
};

TEST_F(Expressions, GiveTheirValues) {
    // A remainder takes the sign of its divisor, so -1 % 4 is 3. Both '' and '0' count as false.
    // Operands and branches that are not needed are not evaluated, so unknown does no harm there.
    // Positions in nth wrap round: of four numbers, -1 gives the last and 5 the second. A colour
    // mixed beyond its end is cut to ff.
    const Case cases[] = {
        {"1 + 2 * 3 - -n", "10"},
        {"(1 + 2) * .5", "1.5"},
        {"20 - 8 - 2", "10"},
        {"24 / 4 / 2", "3"},
        {"-1 % 4", "3"},
        {"width * 2", "25"},
        {"n >= 3 && n <= 3 && !(n < 3) && n != 4", "1"},
        {"1 || 0 && 0", "1"},
        {"kind == 'red'", "1"},
        {"'03' == n", "1"},
        {"n > 5 ? 'big' : n > 2 ? 'middle' : 'small'", "middle"},
        {"'' ? 1 : '0' ? 2 : 3", "3"},
        {"n ? 1 : unknown / 0", "1"},
        {"0 && sqrt(-unknown)", "0"},
        {"sin(180)", "0"},
        {"cos(60) + atan2(1, 0)", "90.5"},
        {"join(min(4, n, 5), max(1, 2), clamp(9, 0, 7), floor(-0.5), round(1.5))", "327-12"},
        {"mix(10, 20, 0.25)", "12.5"},
        {"mix(red, '#0000FF', 0.2)", "#cc0033"},
        {"mix('#808080', '#ffffff', 2)", "#ffffff"},
        {"pick(1, 'a', 'b', 'c')", "b"},
        {"join(nth('1,2 3,4', -1), nth('1,2 3,4', 5))", "42"},
        {"pad(n, 2)", "03"},
        {"value(kind, 'none')", "#ff0000"},
        {"value('height', 7)", "7"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(evaluate(expression, scope).text(), expected) << expression;
}

TEST_F(Expressions, FaultsNameTheExpressionAndTheCause) {
    // A branch that is not chosen must still parse, so the open bracket after 1 ? 2 is a fault.
    const Case cases[] = {
        {"height + 1", "no value 'height'"},
        {"kind * 2", "'red' is not a number"},
        {"1 / 0", "not a finite number"},
        {"sqrt(-1)", "not a finite number"},
        {"1 +", "expected a value"},
        {"(1", "expected \")\""},
        {"'open", "expected \"'\""},
        {"1 2", "unexpected '2'"},
        {"1 ? 2 : (", "expected a value"},
        {"wobble(1)", "no function 'wobble'"},
        {"clamp(1, 2)", "cannot take 2 arguments"},
        {"pick(2, 'a', 'b')", "no value number 2"},
        {"mix('#fff', red, 0)", "'#fff' is not a #rrggbb colour"},
    };
    for (const Case& bad : cases)
        EXPECT_THAT(faultOf([&] { evaluate(bad.first, scope); }),
                    AllOf(HasSubstr(bad.first), HasSubstr(bad.second)));
}

TEST_F(Expressions, AreFilledIntoTexts) {
    EXPECT_EQ(interpolate("gem_{{kind}}_{{ pad(n, 2) }}.png", scope).text(), "gem_red_03.png");
    // A text that is a single expression keeps its exact number, with nothing lost to printing.
    EXPECT_EQ(interpolate("{{1 / 3}}", scope).number(), 1.0 / 3);
    EXPECT_THAT(faultOf([&] { interpolate("a {{n} b", scope); }), HasSubstr("not closed"));
}

TEST_F(Expressions, KeysPassThroughEveryKeyAndNeverOvershoot) {
    const auto path = [&](double t) { return number(fmt::format("keys({}, 0, 1, 10, 10, 4)", t)); };
    // Five keys lie a quarter apart, at 0, 0.25, 0.5, 0.75 and 1. Between the two tens the path
    // must stay at ten, where a plain smooth curve could swing past.
    const double keys[] = {0, 1, 10, 10, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(path(i / 4.0), keys[i]);
        const auto [low, high] = std::minmax(keys[i], keys[i + 1]);
        for (const double part : {0.1, 0.5, 0.9})
            EXPECT_THAT(path((i + part) / 4), AllOf(testing::Ge(low), testing::Le(high)));
    }
    EXPECT_EQ(path(1.5), 4);
    // Equal small steps before and after the second key must climb equally, so the slope does not
    // jump there.
    EXPECT_NEAR(path(0.2501) - path(0.25), path(0.25) - path(0.2499), 1e-5) << "no corner";
}

TEST_F(Expressions, NoiseRepeatsAndSpreadsEvenly) {
    EXPECT_EQ(number("noise(n, 7)"), number("noise(3, 7)"));
    // The two pairs of arguments have the same digits in a row, so they must not be merged by
    // joining them.
    EXPECT_NE(number("noise(1, 23)"), number("noise(12, 3)"));
    std::array<int, 4> quarters{};
    // Each quarter should get about 250 of the 1000 values. A value of 1 would give index 4, at
    // which the array throws.
    for (int i = 0; i < 1000; ++i)
        ++quarters.at(static_cast<size_t>(4 * number(fmt::format("noise({}, 1)", i))));
    EXPECT_THAT(quarters, testing::Each(AllOf(testing::Gt(200), testing::Lt(300))));
}

} // namespace
} // namespace kelvora::packager
