#pragma once

#include "saver/watch/WatchSignals.h"

#include <chrono>

namespace corvala::saver {

// Where watch mode learns that the session is idle: the compositor, the desktop's
// session bus or the X server, whichever the session offers.
class IdleSource {
public:
    enum class Wait {
        Idle,    // idle for the delay, and nothing keeps the show away
        Stopped, // watch mode was asked to end
        Lost,    // the session went away
    };

    virtual ~IdleSource() = default;
    // How stderr names it.
    virtual const char* name() const = 0;
    // Returns once the session has been idle for delay since its last input (or
    // since the last show ended), never spinning: each wait is a poll() on the
    // source's descriptor and the signals, at most once a second where the source
    // must be asked.
    virtual Wait waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals) = 0;

    // A source that hears of the user's return by itself (the compositor says
    // "resumed") offers a descriptor to watch during the show; the show ends once
    // userReturned() says so after it became readable. A source without one (-1)
    // leaves the ending to the show's own exit rules.
    virtual int returnFd() const { return -1; }
    virtual bool userReturned() { return false; }
};

} // namespace corvala::saver
