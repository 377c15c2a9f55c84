#include "saver/watch/LoginSession.h"

namespace corvala::saver {

std::unique_ptr<LoginSession> LoginSession::open(std::string& why)
{
    std::unique_ptr<SessionBus> bus = SessionBus::open(why, SessionBus::Which::System);
    if (!bus) {
        return nullptr;
    }
    return std::unique_ptr<LoginSession>(new LoginSession(std::move(bus)));
}

bool LoginSession::locked()
{
    // "auto" is the caller's own session, or the user's graphical one for a
    // process started outside it (an autostarted watcher is inside it).
    return m_bus
        ->getTruthProperty("org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
                           "org.freedesktop.login1.Session", "LockedHint")
        .value_or(false);
}

} // namespace corvala::saver
