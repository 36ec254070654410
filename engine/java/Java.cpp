#include "engine/java/Java.h"

#include "engine/java/VirtualMachine.h"

#include <atomic>

namespace kelvora::java {
namespace {

std::atomic<JavaVM*> virtualMachine;
StandIn hostStandIn;

} // namespace

void setStandIn(StandIn standIn) {
    hostStandIn = std::move(standIn);
}

void setVirtualMachine(JavaVM* machine) {
    virtualMachine = machine;
}

std::optional<Value> callStatic(const Call& call) {
    if (JavaVM* machine = virtualMachine)
        return callInVirtualMachine(*machine, call);
    return hostStandIn ? hostStandIn(call) : std::nullopt;
}

} // namespace kelvora::java
