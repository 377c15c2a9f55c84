#include "saver/watch/WatchMode.h"

#include "base/PrintableText.h"
#include "base/WatcherLock.h"
#include "saver/watch/GnomeIdleSource.h"
#include "saver/watch/IdleSource.h"
#include "saver/watch/SessionBus.h"
#include "saver/watch/SessionHolds.h"
#include "saver/watch/ShowProcess.h"
#include "saver/watch/WatchCommandLine.h"
#include "saver/watch/WaylandIdleSource.h"
#include "saver/watch/X11IdleSource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvala::saver {

namespace {

void say(const std::string& text)
{
    std::fprintf(stderr, "Somnara: %s\n", text.c_str());
}

bool waylandSession()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display != nullptr && display[0] != '\0') || (type != nullptr && std::strcmp(type, "wayland") == 0);
}

// The session's idle source, in the order of preference; why lists what each
// one that is missing lacked.
std::unique_ptr<IdleSource> pickSource(std::string& why, bool& xscreensaverRuns)
{
    if (waylandSession()) {
        std::string waylandWhy;
        if (std::unique_ptr<WaylandIdleSource> wayland = WaylandIdleSource::open(waylandWhy)) {
            return wayland;
        }
        why = "Wayland: " + waylandWhy + ". ";
    }
    std::string gnomeWhy;
    if (std::unique_ptr<GnomeIdleSource> gnome = GnomeIdleSource::open(gnomeWhy)) {
        return gnome;
    }
    why += "GNOME: " + gnomeWhy + ".";
    if (waylandSession()) {
        // An X server beside a Wayland compositor sees only its own clients'
        // input, so its idle time would start the show while the user works.
        return nullptr;
    }
    why += " ";
    std::string x11Why;
    std::unique_ptr<X11IdleSource> x11 = X11IdleSource::open(x11Why);
    if (x11) {
        xscreensaverRuns = x11->xscreensaverDaemonRuns();
        return x11;
    }
    why += "X11: " + x11Why + ".";
    return nullptr;
}

} // namespace

int watchMain(const std::vector<std::string>& args)
{
    const WatchCommandLine line = WatchCommandLine::parse(args);
    if (!line.error.empty()) {
        say(base::printableText(line.error));
        return 2;
    }
    WatchSignals signals;
    std::string why;
    bool xscreensaverRuns = false;
    const std::unique_ptr<IdleSource> source = pickSource(why, xscreensaverRuns);
    if (!source) {
        say("this session tells no program how long it has been idle, so the show cannot start by itself. " + why);
        return line.check ? WatchCommandLine::noIdleSourceStatus : 1;
    }
    if (xscreensaverRuns) {
        say("XScreenSaver runs on this display and starts screen savers itself; watch mode has nothing to do.");
        return 0;
    }
    if (line.check) {
        say("this session's idle time comes from " + std::string(source->name()) + ".");
        return 0;
    }
    base::WatcherLock lock(base::WatcherLock::defaultPath());
    if (!lock.takeOver()) {
        say("another Corvala screen saver watches this session and did not end.");
        return 1;
    }
    std::string busWhy;
    const std::unique_ptr<SessionBus> bus = SessionBus::open(busWhy); // none is fine: then logind alone tells of a lock
    SessionHolds holds(bus.get());
    const std::chrono::seconds delay{line.idleSeconds};
    say("watching " + std::string(source->name()) + "; the show starts after " + std::to_string(line.idleSeconds) +
        " s without use.");
    for (;;) {
        switch (source->waitForIdle(delay, signals)) {
        case IdleSource::Wait::Stopped:
            return 0;
        case IdleSource::Wait::Lost:
            say("the session ended.");
            return 0;
        case IdleSource::Wait::Idle:
            break;
        }
        // The sources that ask the session check this themselves; a compositor's
        // idle notice says nothing of a lock.
        if (holds.locked()) {
            say("the session is locked: no show.");
            continue;
        }
        say("the session has been idle for " + std::to_string(line.idleSeconds) + " s: the show starts.");
        std::vector<std::string> showArgs{"/s"};
        if (!line.output.empty()) {
            showArgs.insert(showArgs.end(), {"--output", line.output});
        }
        const ShowProcess::Ended ended = ShowProcess::run("/proc/self/exe", showArgs, signals, *source, [&] {
            if (!holds.locked()) {
                return false;
            }
            say("the session was locked.");
            return true;
        });
        if (ended == ShowProcess::Ended::Stopped) {
            return 0;
        }
        say(ended == ShowProcess::Ended::Closed ? "the show ended." : "the show could not be played.");
        if (line.once) {
            return ended == ShowProcess::Ended::Closed ? 0 : 1;
        }
        if (ended == ShowProcess::Ended::Failed) {
            // The session is still idle: without a pause the show would be
            // started again at once, and fail again.
            if (!signals.sleep(delay)) {
                return 0;
            }
        }
    }
}

} // namespace corvala::saver
