#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kelvora::packager {

/// A number or a text. A text that reads as a number counts as one, but keeps its spelling.
class Value {
public:
    Value(double number) : content(number) {}
    Value(std::string text) : content(std::move(text)) {}

    std::optional<double> asNumber() const;
    /// Throws unless the value counts as a number.
    double number() const;
    /// The nearest whole number.
    int integer() const;
    std::string text() const;
    bool isTrue() const;

    bool operator==(const Value& other) const;

private:
    std::variant<double, std::string> content;
};

/// The values in force: its own, then those of the scope around it, which must outlive it.
class Scope {
public:
    explicit Scope(const Scope* outer = nullptr) : outer(outer) {}

    void set(const std::string& name, Value value);
    const Value* find(std::string_view name) const;

private:
    const Scope* outer;
    std::map<std::string, Value, std::less<>> values;
};

} // namespace kelvora::packager
