#pragma once

#include "saver/watch/IdleSource.h"
#include "saver/watch/SessionBus.h"
#include "saver/watch/SessionHolds.h"

#include <memory>
#include <string>

namespace corvala::saver {

// GNOME's compositor, which offers no Wayland idle protocol, keeps the idle time
// on the session bus (org.gnome.Mutter.IdleMonitor); GNOME's session manager
// says whether something inhibits idling and its screen shield whether the
// screen is locked.
class GnomeIdleSource final : public IdleSource {
public:
    static std::unique_ptr<GnomeIdleSource> open(std::string& why);

    const char* name() const override { return "GNOME's org.gnome.Mutter.IdleMonitor"; }
    Wait waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals) override;

private:
    explicit GnomeIdleSource(std::unique_ptr<SessionBus> bus);
    std::optional<std::uint64_t> idleTime();

    std::unique_ptr<SessionBus> m_bus;
    SessionHolds m_holds;
};

} // namespace corvala::saver
