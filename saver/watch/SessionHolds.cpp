/*
 * Answers two questions for watch mode: whether something holds idleness off, and whether the
 * session is locked. Each question tries its sources in turn and stops at the first true answer. A
 * call that fails, or a service that is not there, counts as false through value_or.
 */
#include "saver/watch/SessionHolds.h"

namespace corvala::saver {

namespace {

constexpr std::uint32_t gnomeInhibitIdle = 8;

} // namespace

SessionHolds::SessionHolds(SessionBus* bus) : m_bus(bus)
{
    std::string why;
    m_login = LoginSession::open(why); // none is fine: then only the desktop tells of a lock
}

bool SessionHolds::idleInhibited()
{
    // Without a bus nothing can report an inhibitor, so none is assumed.
    if (m_bus == nullptr) {
        return false;
    }
    const SessionBus::Method gnome{"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
                                   "IsInhibited"};
    const SessionBus::Method power{"org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
                                   "org.freedesktop.PowerManagement.Inhibit", "HasInhibit"};
    // The PowerManagement call is made only when GNOME's answer is false or missing, since ||
    // stops at the first true.
    return m_bus->callForTruth(gnome, gnomeInhibitIdle).value_or(false) || m_bus->callForTruth(power).value_or(false);
}

bool SessionHolds::locked()
{
    // logind is asked first, so a lock it reports answers without any bus call, even when there is
    // no bus.
    if (m_login && m_login->locked()) {
        return true;
    }
    if (m_bus == nullptr) {
        return false;
    }
    const SessionBus::Method gnome{"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
                                   "GetActive"};
    const SessionBus::Method freedesktop{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                         "org.freedesktop.ScreenSaver", "GetActive"};
    return m_bus->callForTruth(gnome).value_or(false) || m_bus->callForTruth(freedesktop).value_or(false);
}

} // namespace corvala::saver
