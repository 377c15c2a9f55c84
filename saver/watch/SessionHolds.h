#pragma once

#include "saver/watch/SessionBus.h"

namespace corvala::saver {

// What keeps the show away besides input, as the desktop tells it on the
// session bus: an idle inhibitor (a video player, a presentation) or a locked
// screen. A desktop that offers none of the interfaces holds nothing.
class SessionHolds {
public:
    explicit SessionHolds(SessionBus* bus) : m_bus(bus) {}

    bool idleInhibited();
    bool locked();

private:
    SessionBus* m_bus;
};

} // namespace corvala::saver
