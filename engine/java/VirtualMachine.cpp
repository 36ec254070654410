#include "engine/java/VirtualMachine.h"

#include "engine/base/Log.h"
#include "engine/base/Unicode.h"

namespace kelvora::java {
namespace {

/// This thread's JNI environment. A thread that the VM does not know is attached for as long.
class ThreadEnvironment {
public:
    explicit ThreadEnvironment(JavaVM& machine) : machine(machine) {
        if (machine.GetEnv(&environment, JNI_VERSION_1_4) == JNI_EDETACHED)
            attached = machine.AttachCurrentThread(&environment, nullptr) == JNI_OK;
    }
    ThreadEnvironment(const ThreadEnvironment&) = delete;
    ThreadEnvironment& operator=(const ThreadEnvironment&) = delete;
    ~ThreadEnvironment() {
        if (attached)
            machine.DetachCurrentThread();
    }

    JNIEnv* get() const { return static_cast<JNIEnv*>(environment); }

private:
    JavaVM& machine;
    void* environment = nullptr;
    bool attached = false;
};

// Texts cross as UTF-16. JNI's own "UTF" is a modified one, which has no four-byte characters.

jstring toJavaString(JNIEnv& env, const std::string& text) {
    const std::u16string units = toUtf16(text);
    return env.NewString(reinterpret_cast<const jchar*>(units.data()),
                         static_cast<jsize>(units.size()));
}

std::string fromJavaString(JNIEnv& env, jstring text) {
    std::u16string units(env.GetStringLength(text), u'\0');
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                        reinterpret_cast<jchar*>(units.data()));
    return toUtf8(units);
}

/// Stops at an argument that raises an exception.
std::vector<jvalue> toJavaArguments(JNIEnv& env, const std::vector<Value>& arguments) {
    std::vector<jvalue> converted(arguments.size());
    for (std::size_t i = 0; i < arguments.size() && !env.ExceptionCheck(); ++i) {
        if (const auto* integer = std::get_if<int>(&arguments[i]))
            converted[i].i = *integer;
        else if (const auto* real = std::get_if<float>(&arguments[i]))
            converted[i].f = *real;
        else if (const auto* text = std::get_if<std::string>(&arguments[i]))
            converted[i].l = toJavaString(env, *text);
    }
    return converted;
}

std::optional<Value> invoke(JNIEnv& env, jclass type, jmethodID method, const Call& call) {
    const std::vector<jvalue> arguments = toJavaArguments(env, call.arguments);
    if (env.ExceptionCheck())
        return std::nullopt;
    if (call.signature.ends_with(")V")) {
        env.CallStaticVoidMethodA(type, method, arguments.data());
        return Value{};
    }
    if (call.signature.ends_with(")I"))
        return env.CallStaticIntMethodA(type, method, arguments.data());
    jobject text = env.CallStaticObjectMethodA(type, method, arguments.data());
    if (env.ExceptionCheck() || !text)
        return std::nullopt;
    return fromJavaString(env, static_cast<jstring>(text));
}

/// May leave an exception pending: a failed look-up raises one too.
std::optional<Value> lookUpAndInvoke(JNIEnv& env, const Call& call) {
    jclass type = env.FindClass(call.className.c_str());
    jmethodID method =
        type ? env.GetStaticMethodID(type, call.method.c_str(), call.signature.c_str()) : nullptr;
    if (!method)
        return std::nullopt;
    std::optional<Value> result = invoke(env, type, method, call);
    if (!env.ExceptionCheck())
        return result;
    logError("The Java method {} threw an exception", call.method);
    return std::nullopt;
}

} // namespace

std::optional<Value> callInVirtualMachine(JavaVM& machine, const Call& call) {
    const ThreadEnvironment thread(machine);
    JNIEnv* env = thread.get();
    if (!env)
        return std::nullopt;
    // The engine's thread may not return to Java for long, so references get a frame of their own.
    const auto references = static_cast<jint>(call.arguments.size() + 2);
    std::optional<Value> result;
    if (env->PushLocalFrame(references) == JNI_OK) {
        result = lookUpAndInvoke(*env, call);
        env->PopLocalFrame(nullptr);
    }
    env->ExceptionClear();
    return result;
}

} // namespace kelvora::java
