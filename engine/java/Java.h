#pragma once

// The one way to the platform's static Java methods. They are answered by the Java VM when there is
// one, and otherwise by whatever stand-in the host has installed.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct JavaVM_;

namespace kelvora::java {

/// An argument or a result; the first kind is the result of a void method. Texts are UTF-8.
using Value = std::variant<std::monostate, int, float, std::string>;

struct Call {
    /// With slashes, as in "java/lang/System".
    std::string className;
    std::string method;
    /// As in "(ILjava/lang/String;)V". The result is void, an int or a text.
    std::string signature;
    std::vector<Value> arguments;
};

/// Answers nothing for a method that it does not have.
using StandIn = std::function<std::optional<Value>(const Call&)>;

/// An empty stand-in has no methods.
void setStandIn(StandIn standIn);
/// Called while the VM loads the library.
void setVirtualMachine(JavaVM_* machine);

/// Looks the method up and calls it. Answers nothing when the class or the method is missing, or
/// when the method throws or returns null.
std::optional<Value> callStatic(const Call& call);

} // namespace kelvora::java
