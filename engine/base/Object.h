#pragma once

#include <concepts>
#include <utility>

namespace kelvora {

/// Base of everything that is shared through Ref. Counts are for the engine's thread only.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int getReferenceCount() const { return references; }

private:
    template <class T>
    friend class Ref;

    void addReference() { ++references; }
    void dropReference() {
        if (--references == 0)
            destroy();
    }
    void destroy();

    // The first reference belongs to makeRef, so a constructor may already hand out `this`.
    int references = 1;
};

/// Keeps an Object alive. Converts to and from a plain pointer, which owns nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* pointer) : object(pointer) {
        if (object)
            static_cast<Object*>(object)->addReference();
    }
    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (object)
            static_cast<Object*>(object)->dropReference();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    operator T*() const { return object; }

private:
    template <class U, class... Arguments>
    friend Ref<U> makeRef(Arguments&&...);

    T* object = nullptr;
};

/// A new object that lives as long as some Ref holds it.
template <class T, class... Arguments>
Ref<T> makeRef(Arguments&&... arguments) {
    Ref<T> made;
    made.object = new T(std::forward<Arguments>(arguments)...);
    return made;
}

void keepUntilFrameEnd(Ref<Object> object);
/// Lets go of everything given to keepUntilFrameEnd. The director calls it after each tick.
void releaseFrameObjects();

/// A new object that lives to the end of the frame; whoever keeps it longer holds a Ref.
template <class T, class... Arguments>
T* make(Arguments&&... arguments) {
    const Ref<T> made = makeRef<T>(std::forward<Arguments>(arguments)...);
    keepUntilFrameEnd(made);
    return made.get();
}

} // namespace kelvora
