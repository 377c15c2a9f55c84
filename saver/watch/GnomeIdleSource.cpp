/*
 * Watches idle time through Mutter's IdleMonitor on the session bus, while SessionHolds, sharing
 * that bus, says whether an inhibit or a lock keeps the show away. open hands out a source only
 * once a first GetIdletime call has answered; waitForIdle then alternates asking and sleeping on
 * the watch signals.
 */
#include "saver/watch/GnomeIdleSource.h"

#include <algorithm>

namespace corvala::saver {

std::unique_ptr<GnomeIdleSource> GnomeIdleSource::open(std::string& why)
{
    std::unique_ptr<SessionBus> bus = SessionBus::open(why);
    if (!bus) {
        return nullptr;
    }
    std::unique_ptr<GnomeIdleSource> source(new GnomeIdleSource(std::move(bus)));
    // A probe: a bus without the monitor gives nullptr and a reason instead of a source that would
    // report Lost at once.
    if (!source->idleTime()) {
        why = "the session bus has no org.gnome.Mutter.IdleMonitor";
        return nullptr;
    }
    return source;
}

// m_bus is declared before m_holds, so it is set first and the raw pointer given to m_holds is
// already valid.
GnomeIdleSource::GnomeIdleSource(std::unique_ptr<SessionBus> bus) : m_bus(std::move(bus)), m_holds(m_bus.get()) {}

std::optional<std::uint64_t> GnomeIdleSource::idleTime()
{
    return m_bus->callForNumber({"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                 "org.gnome.Mutter.IdleMonitor", "GetIdletime"});
}

IdleSource::Wait GnomeIdleSource::waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals)
{
    // Asked again once the delay could have run out, as the X server is: while
    // the user works that is once a delay, never more than once a second.
    constexpr std::chrono::milliseconds shortest{1000};
    for (;;) {
        const std::optional<std::uint64_t> idle = idleTime();
        if (!idle) {
            return Wait::Lost;
        }
        const std::chrono::milliseconds idleFor{static_cast<std::int64_t>(*idle)};
        // The holds are asked only once the delay is reached.
        const bool held = idleFor >= delay && (m_holds.idleInhibited() || m_holds.locked());
        if (idleFor >= delay && !held) {
            return Wait::Idle;
        }
        // With delay 60000: idle 45000 sleeps 15020 ms; held sleeps the whole 60020; idle 59500
        // gives 520, raised to 1000. The 20 ms extra lets the idle time pass the delay by the
        // wake-up.
        const std::chrono::milliseconds left = (held ? delay : delay - idleFor) + std::chrono::milliseconds(20);
        if (!signals.sleep(std::max(left, shortest))) {
            return Wait::Stopped;
        }
    }
}

} // namespace corvala::saver
