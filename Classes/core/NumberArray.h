#pragma once

#include <algorithm>
#include <vector>

namespace kelvora {

/// A list of integers that forgives an index out of range.
class NumberArray {
public:
    /// What intWithIndex answers where there is no number.
    static constexpr int NO_NUMBER = -43;

    static NumberArray create() { return {}; }
    /// Takes the first value, and those after it up to the next 0.
    template <class... Integers>
    static NumberArray create(int first, Integers... rest) {
        NumberArray array;
        array.initWithInt(first, rest...);
        return array;
    }

    /// Fills the list anew, by the rule of create.
    template <class... Integers>
    void initWithInt(int first, Integers... rest) {
        numbers = {first, rest...};
        numbers.erase(std::find(numbers.begin() + 1, numbers.end(), 0), numbers.end());
    }

    int count() const { return static_cast<int>(numbers.size()); }
    int intWithIndex(int index) const { return hasIndex(index) ? numbers[index] : NO_NUMBER; }
    bool containsInt(int value) const { return std::ranges::find(numbers, value) != numbers.end(); }

    void addInt(int value) { numbers.push_back(value); }
    void removeWithIndex(int index) {
        if (hasIndex(index))
            numbers.erase(numbers.begin() + index);
    }
    void removeAllNumber() { numbers.clear(); }

private:
    bool hasIndex(int index) const { return index >= 0 && index < count(); }

    std::vector<int> numbers;
};

} // namespace kelvora
