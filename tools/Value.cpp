/*
 * Holds the values that expressions and attributes work with, and the scopes that name them. A
 * text is tested for being a number when it is asked, through asNumber, on which the conversions,
 * truth and equality all rest. Lookup goes outwards through the scopes until a name is found.
 */
#include "tools/Value.h"

#include "tools/Error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelvora::packager {

namespace {

// Plain decimals, so that rounding noise such as sin(180) comes out as "0".
std::string spell(double number) {
    // 0.5 passes through "0.500000" to "0.5", and 10 through "10." to "10". The point stops the
    // erasing, so the zeros of 100 stay.
    std::string text = fmt::format("{:.6f}", number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

std::optional<double> Value::asNumber() const {
    if (const double* number = std::get_if<double>(&content))
        return *number;
    const std::string& text = std::get<std::string>(content);
    const char* end = text.data() + text.size();
    double number = 0;
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be used up, so "12px" and "" are not numbers. from_chars accepts "inf"
    // and "nan", which the last test turns away.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

double Value::number() const {
    if (const auto number = asNumber())
        return *number;
    throw Error("'{}' is not a number", text());
}

int Value::integer() const {
    // Checked first, since the result must fit an int. Halves round away from zero: 2.5 gives 3
    // and -2.5 gives -3.
    if (std::abs(number()) > std::numeric_limits<int>::max())
        throw Error("{} is too large", text());
    return static_cast<int>(std::lround(number()));
}

std::string Value::text() const {
    const double* number = std::get_if<double>(&content);
    return number ? spell(*number) : std::get<std::string>(content);
}

// False for zero, in a spelling such as "0.0" too, and for the empty text; any other text is true,
// even "false".
bool Value::isTrue() const {
    const auto number = asNumber();
    return number ? *number != 0 : !text().empty();
}

// "1.0" equals 1, as both count as numbers; otherwise the spellings are compared.
bool Value::operator==(const Value& other) const {
    const auto left = asNumber(), right = other.asNumber();
    return left && right ? *left == *right : text() == other.text();
}

void Scope::set(const std::string& name, Value value) {
    values.insert_or_assign(name, std::move(value));
}

// A name set here hides the same name further out. Null means that no scope has it.
const Value* Scope::find(std::string_view name) const {
    if (const auto found = values.find(name); found != values.end())
        return &found->second;
    return outer ? outer->find(name) : nullptr;
}

} // namespace kelvora::packager
