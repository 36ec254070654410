/*
 * Remembers the newest application for shared(); its destructor clears that only if no later one
 * took over.
 */
#include "engine/app/Application.h"

namespace kelvora {
namespace {

Application* current = nullptr;

} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this)
        current = nullptr;
}

Application* Application::shared() {
    return current;
}

} // namespace kelvora
