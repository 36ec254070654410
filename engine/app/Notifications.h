#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvora {

/// Posted when the GL context has been made anew.
inline constexpr std::string_view EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

void postNotification(std::string_view name);

/// Hears one notification from observe() until stop() or its own end.
class NotificationObserver {
public:
    NotificationObserver() = default;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;
    ~NotificationObserver() { stop(); }

    void observe(std::string_view notification, std::function<void()> onPosted);
    void stop();

private:
    friend void postNotification(std::string_view);

    std::string name;
    std::function<void()> handler;
};

} // namespace kelvora
