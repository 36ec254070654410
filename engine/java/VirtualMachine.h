#pragma once

#include "engine/java/Java.h"

#include <jni.h>

namespace kelvora::java {

/// callStatic through JNI, from any thread. Leaves no exception pending and no reference behind.
std::optional<Value> callInVirtualMachine(JavaVM& machine, const Call& call);

} // namespace kelvora::java
