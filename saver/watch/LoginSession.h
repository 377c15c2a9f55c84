#pragma once

#include "saver/watch/SessionBus.h"

#include <memory>
#include <string>

namespace corvala::saver {

// logind's word on whether the user's session is locked: the session's
// LockedHint, which the desktop's screen locker sets, read on the system bus.
// It covers the desktops whose locker speaks to no session-bus interface (the
// Wayland compositors' lockers among them).
class LoginSession {
public:
    // Nothing, with why, without GIO or a system bus.
    static std::unique_ptr<LoginSession> open(std::string& why);

    // False also where logind does not answer: an unknown lock holds nothing back.
    bool locked();

private:
    explicit LoginSession(std::unique_ptr<SessionBus> bus) : m_bus(std::move(bus)) {}

    std::unique_ptr<SessionBus> m_bus;
};

} // namespace corvala::saver
