/*
 * Finds `{{ }}` in a text and works out each expression by recursive descent, with no tree in
 * between. Conditional calls binary, binary calls unary, and unary calls primary, which comes back
 * to conditional for brackets and arguments. `rest` is the shared state: whatever has been read is
 * cut from its front, so the order of the attempts decides the grammar. Faults are thrown as Error
 * and gain the expression's text in `evaluate`.
 */
#include "tools/Expression.h"

#include "tools/Error.h"
#include "tools/Functions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvora::packager {

namespace {

using Operand = const Value&;

Value truth(bool holds) {
    return holds ? 1.0 : 0.0;
}

// Takes the sign of the divisor, so that a phase such as (t - 0.25) % 1 wraps round.
Value wrap(Operand a, Operand b) {
    // With t at 0, -0.25 % 1 is -0.25 - 1 * floor(-0.25) = 0.75. A divisor of 0 gives no finite
    // number, which `finite` catches.
    return a.number() - b.number() * std::floor(a.number() / b.number());
}

struct Operator {
    std::string_view sign;
    int precedence;
    Value (*apply)(Operand, Operand);
};

// A sign comes before any shorter sign that it starts with.
constexpr Operator OPERATORS[] = {
    {"||", 1, [](Operand a, Operand b) { return truth(a.isTrue() || b.isTrue()); }},
    {"&&", 2, [](Operand a, Operand b) { return truth(a.isTrue() && b.isTrue()); }},
    {"==", 3, [](Operand a, Operand b) { return truth(a == b); }},
    {"!=", 3, [](Operand a, Operand b) { return truth(a != b); }},
    {"<=", 4, [](Operand a, Operand b) { return truth(a.number() <= b.number()); }},
    {">=", 4, [](Operand a, Operand b) { return truth(a.number() >= b.number()); }},
    {"<", 4, [](Operand a, Operand b) { return truth(a.number() < b.number()); }},
    {">", 4, [](Operand a, Operand b) { return truth(a.number() > b.number()); }},
    {"+", 5, [](Operand a, Operand b) -> Value { return a.number() + b.number(); }},
    {"-", 5, [](Operand a, Operand b) -> Value { return a.number() - b.number(); }},
    {"*", 6, [](Operand a, Operand b) -> Value { return a.number() * b.number(); }},
    {"/", 6, [](Operand a, Operand b) -> Value { return a.number() / b.number(); }},
    {"%", 6, wrap},
};

Value finite(Value value) {
    if (const auto number = value.asNumber(); number && !std::isfinite(*number))
        throw Error("the result is not a finite number");
    return value;
}

/// Evaluates while it parses. Each step takes `live`, which is false in a branch that is not
/// taken: that is read for its syntax alone, and so may name values that do not exist.
class Evaluator {
public:
    Evaluator(std::string_view source, const Scope& scope) : rest(source), scope(scope) {}

    Value whole() {
        Value value = conditional(true);
        skipSpace();
        if (!rest.empty())
            throw Error("unexpected '{}'", rest);
        return value;
    }

private:
    static constexpr double UNUSED = 0;

    Value conditional(bool live) {
        Value test = binary(live, 1);
        if (!accept("?"))
            return test;
        // Both branches are read whatever the test says, to get past their text, but at most one
        // is live: `0 ? missing : 5` gives 5 and never looks up `missing`.
        const Value yes = conditional(live && test.isTrue());
        expect(":");
        const Value no = conditional(live && !test.isTrue());
        return test.isTrue() ? yes : no;
    }

    // Climbs by precedence. In 1 + 2 * 3 the right side of + accepts signs from 6 up and so takes
    // 2 * 3. In 10 - 4 - 3 it stops at the second -, which the loop then applies to 6, giving 3.
    Value binary(bool live, int lowestPrecedence) {
        Value left = unary(live);
        while (const Operator* op = acceptOperator(lowestPrecedence)) {
            // A true left side settles || and a false one settles &&. The right side is then read
            // without being worked out, and whatever it yields cannot change the answer.
            const bool settled = op->sign == (left.isTrue() ? "||" : "&&");
            const Value right = binary(live && !settled, op->precedence + 1);
            if (live)
                left = finite(op->apply(left, right));
        }
        return left;
    }

    Value unary(bool live) {
        if (accept("!"))
            return truth(!unary(live).isTrue());
        if (accept("+"))
            return unary(live);
        if (!accept("-"))
            return primary(live);
        const Value operand = unary(live);
        return live ? -operand.number() : UNUSED;
    }

    Value primary(bool live) {
        if (accept("(")) {
            Value inner = conditional(live);
            expect(")");
            return inner;
        }
        if (accept("'"))
            return quotedText();
        if (!rest.empty() && isLetter(rest.front()))
            return named(live);
        // The failed `accept` calls above have already skipped any spaces, which from_chars would
        // refuse.
        return number();
    }

    // There is no escape for a quote. When none closes the text, everything is taken and `expect`
    // reports the fault at the end.
    Value quotedText() {
        std::string text(take(std::min(rest.find('\''), rest.size())));
        expect("'");
        return text;
    }

    Value number() {
        double value = 0;
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (result.ec != std::errc())
            throw Error("expected a value {}", place());
        take(result.ptr - rest.data());
        return value;
    }

    Value named(bool live) {
        const std::string_view name = take(std::ranges::find_if_not(rest, isInName) - rest.begin());
        // A bracket makes the name a function, so a function and a value may share a name.
        if (accept("(")) {
            const std::vector<Value> values = arguments(live);
            return live ? finite(callFunction(name, values, scope)) : UNUSED;
        }
        if (!live)
            return UNUSED;
        if (const Value* value = scope.find(name))
            return *value;
        throw Error("there is no value '{}'", name);
    }

    // Needs at least one argument: `f()` fails, as a value is expected before the closing bracket.
    std::vector<Value> arguments(bool live) {
        std::vector<Value> values;
        do
            values.push_back(conditional(live));
        while (accept(","));
        expect(")");
        return values;
    }

    const Operator* acceptOperator(int lowestPrecedence) {
        for (const Operator& op : OPERATORS)
            if (op.precedence >= lowestPrecedence && accept(op.sign))
                return &op;
        return nullptr;
    }

    bool accept(std::string_view sign) {
        skipSpace();
        if (!rest.starts_with(sign))
            return false;
        take(sign.size());
        return true;
    }

    void expect(std::string_view sign) {
        if (!accept(sign))
            throw Error("expected \"{}\" {}", sign, place());
    }

    // `length` may not exceed what is left, or substr throws; hence the std::min where a search
    // may give npos.
    std::string_view take(size_t length) {
        return std::exchange(rest, rest.substr(length)).substr(0, length);
    }

    void skipSpace() { take(std::min(rest.find_first_not_of(" \t\r\n"), rest.size())); }
    std::string place() const { return rest.empty() ? "at the end" : fmt::format("at '{}'", rest); }
    // Taken as unsigned, since std::isalpha is undefined for most negative values.
    static bool isLetter(unsigned char c) { return std::isalpha(c) || c == '_'; }
    static bool isInName(unsigned char c) { return isLetter(c) || std::isdigit(c); }

    std::string_view rest;
    const Scope& scope;
};

} // namespace

Value evaluate(std::string_view expression, const Scope& scope) {
    return within("{{" + std::string(expression) + "}}",
                  [&] { return Evaluator(expression, scope).whole(); });
}

Value interpolate(std::string_view text, const Scope& scope) {
    const size_t length = text.size();
    std::string result;
    for (size_t open; (open = text.find("{{")) != text.npos;) {
        const size_t close = text.find("}}", open);
        if (close == text.npos)
            throw Error("'{}' is not closed", text.substr(open));
        Value value = evaluate(text.substr(open + 2, close - open - 2), scope);
        // True just when the expression is the whole text: in "{{n}}" close is 3, and 3 + 2 - 0 =
        // 5 is the full length. A number then stays a number instead of becoming text.
        if (close + 2 - open == length)
            return value;
        result.append(text.substr(0, open)).append(value.text());
        // What was filled in is not searched again, as just the remaining text is.
        text.remove_prefix(close + 2);
    }
    return result.append(text);
}

} // namespace kelvora::packager
