#pragma once

#include "saver/watch/LoginSession.h"
#include "saver/watch/SessionBus.h"

#include <memory>

namespace corvala::saver {

// What keeps the show away besides input, as the desktop tells it on the
// session bus: an idle inhibitor (a video player, a presentation) or a locked
// screen, and logind on the system bus: a locked session. A desktop that offers
// none of the interfaces holds nothing.
class SessionHolds {
public:
    explicit SessionHolds(SessionBus* bus);

    bool idleInhibited();
    bool locked();

private:
    SessionBus* m_bus;
    std::shared_ptr<LoginSession> m_login; // copies of the holds ask the same connection
};

} // namespace corvala::saver
