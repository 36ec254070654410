/*
 * Passes work to the engine's thread through a list behind a lock. The list is swapped out before
 * it is run, so work may post more, which waits for the next call.
 */
#include "engine/app/EngineThread.h"

#include <mutex>
#include <vector>

namespace kelvora {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    std::function<void()> alarm;
};

auto& mailbox = *new Mailbox;

} // namespace

void postToEngineThread(std::function<void()> work) {
    const std::lock_guard lock(mailbox.mutex);
    mailbox.work.push_back(std::move(work));
    // Called under the lock, so the alarm must not post work itself.
    if (mailbox.alarm)
        mailbox.alarm();
}

void runPostedWork() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mailbox.mutex);
        due.swap(mailbox.work);
    }
    for (const auto& work : due)
        work();
}

void setPostedWorkAlarm(std::function<void()> alarm) {
    const std::lock_guard lock(mailbox.mutex);
    mailbox.alarm = std::move(alarm);
}

} // namespace kelvora
