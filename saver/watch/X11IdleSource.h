#pragma once

#include "saver/watch/IdleSource.h"
#include "saver/watch/SessionBus.h"
#include "saver/watch/SessionHolds.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace corvala::saver {

// The X server's own count of the time since the last input, through the
// MIT-SCREEN-SAVER extension. Its client library is loaded when watch mode
// starts, so a player that never watches needs it nowhere. Inhibitors and the
// lock come from the session bus where the desktop offers them there.
class X11IdleSource final : public IdleSource {
public:
    // Nothing, with the reason in why, where there is no display, no extension
    // or no library for it.
    static std::unique_ptr<X11IdleSource> open(std::string& why);
    ~X11IdleSource() override;

    const char* name() const override { return "the X server's MIT-SCREEN-SAVER idle time"; }
    Wait waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals) override;

    // Whether the XScreenSaver daemon runs on this display: it marks the root
    // window with its version while it runs.
    bool xscreensaverDaemonRuns() const;

private:
    struct Library;
    X11IdleSource(Display* display, std::unique_ptr<Library> library);

    Display* m_display;
    std::unique_ptr<Library> m_library;
    std::unique_ptr<SessionBus> m_bus;
    SessionHolds m_holds{nullptr};
};

} // namespace corvala::saver
