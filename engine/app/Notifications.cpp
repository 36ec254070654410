/*
 * Keeps the active observers in one list, which each posting walks, calling the handlers with a
 * matching name before it returns.
 */
#include "engine/app/Notifications.h"

#include "engine/base/ListenerList.h"

namespace kelvora {
namespace {

auto& observers = *new ListenerList<NotificationObserver>;

} // namespace

void postNotification(std::string_view name) {
    observers.forEach([name](NotificationObserver& observer) {
        if (observer.name != name)
            return;
        const auto handler = observer.handler; // it may stop its own observer
        handler();
    });
}

void NotificationObserver::observe(std::string_view notification, std::function<void()> onPosted) {
    // Observing again replaces the earlier name and handler, since an observer hears one
    // notification at a time.
    stop();
    name = notification;
    handler = std::move(onPosted);
    observers.add(this);
}

void NotificationObserver::stop() {
    observers.remove(this);
    handler = nullptr;
}

} // namespace kelvora
