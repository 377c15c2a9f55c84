/*
 * Connects to the compositor and binds its seat and idle notifier in one roundtrip, then asks for
 * an idle notification for the watch delay. The listeners feed setIdle. waitForIdle dispatches
 * events until an idle notice arrives that has not yet started a show. While a show runs,
 * ShowProcess polls returnFd and calls userReturned, which reads the events and reports the return
 * once "resumed" has cleared m_idle. m_answered lets one idle notice start at most one show.
 */
#include "saver/watch/WaylandIdleSource.h"

#include "saver/wayland/WaylandProtocols.h"

#include <poll.h>

#include <cstring>

namespace corvala::saver {

struct WaylandIdleGlobals {
    // Runs during open's roundtrip for each announced global. The first seat is kept, and a later
    // announce of a notifier replaces the earlier pointer. Each is bound at version 1.
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* source = static_cast<WaylandIdleSource*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && source->m_seat == nullptr) {
            source->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            source->m_notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
            source->m_kdeIdle =
                static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
        }
    }
    // Removals are not acted on, and the bound pointers are kept.
    static void globalRemove(void*, wl_registry*, uint32_t) {}
};

namespace {

const wl_registry_listener registryListener{WaylandIdleGlobals::global, WaylandIdleGlobals::globalRemove};

// The first callback is "idled" and the second "resumed". data is the source passed when watchFor
// adds the listener.
const ext_idle_notification_v1_listener notificationListener{
    [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->setIdle(true); },
    [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->setIdle(false); }};

const org_kde_kwin_idle_timeout_listener kdeTimeoutListener{
    [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->setIdle(true); },
    [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->setIdle(false); }};

} // namespace

std::unique_ptr<WaylandIdleSource> WaylandIdleSource::open(std::string& why)
{
    const WaylandLibrary* library = WaylandLibrary::load();
    if (library == nullptr) {
        why = "libwayland-client.so.0 is not installed";
        return nullptr;
    }
    // The constructor is private, hence new. An early return destroys the source, and the
    // destructor then disconnects whatever was connected.
    std::unique_ptr<WaylandIdleSource> source(new WaylandIdleSource);
    source->m_display = library->displayConnect(nullptr);
    if (source->m_display == nullptr) {
        why = "no Wayland compositor";
        return nullptr;
    }
    source->m_registry = wl_display_get_registry(source->m_display);
    wl_registry_add_listener(source->m_registry, &registryListener, source.get());
    // The roundtrip delivers the registry's globals, so the checks below see what was bound.
    if (library->displayRoundtrip(source->m_display) < 0) {
        why = "the compositor did not answer";
        return nullptr;
    }
    // Idle notices are asked per seat, so a seat is required.
    if (source->m_seat == nullptr) {
        why = "the compositor has no seat";
        return nullptr;
    }
    if (source->m_notifier == nullptr && source->m_kdeIdle == nullptr) {
        why = "the compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
        return nullptr;
    }
    return source;
}

WaylandIdleSource::~WaylandIdleSource()
{
    // A source whose connect failed holds nothing else.
    if (m_display == nullptr) {
        return;
    }
    // The notification objects go before the globals that made them, and the display goes last.
    stopWatching();
    if (m_notifier != nullptr) {
        ext_idle_notifier_v1_destroy(m_notifier);
    }
    if (m_kdeIdle != nullptr) {
        org_kde_kwin_idle_destroy(m_kdeIdle);
    }
    if (m_seat != nullptr) {
        wl_seat_destroy(m_seat);
    }
    if (m_registry != nullptr) {
        wl_registry_destroy(m_registry);
    }
    WaylandLibrary::get().displayDisconnect(m_display);
}

const char* WaylandIdleSource::name() const
{
    return m_notifier != nullptr ? "the compositor's ext-idle-notify-v1" : "the compositor's org_kde_kwin_idle";
}

// Only "resumed" clears m_answered, so the next idle notice may start a show again.
void WaylandIdleSource::setIdle(bool idle)
{
    m_idle = idle;
    if (!idle) {
        m_answered = false;
    }
}

void WaylandIdleSource::watchFor(std::chrono::milliseconds delay)
{
    // A repeat call with the same delay keeps the live object and its m_idle and m_answered. A new
    // delay replaces it and starts fresh.
    if (m_watchedDelay == delay && (m_notification != nullptr || m_kdeTimeout != nullptr)) {
        return;
    }
    stopWatching();
    // The delay is in milliseconds: 300 s becomes 300000, and the 7200 s maximum becomes 7200000,
    // which fits.
    const auto ms = static_cast<uint32_t>(delay.count());
    if (m_notifier != nullptr) {
        m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, ms, m_seat);
        ext_idle_notification_v1_add_listener(m_notification, &notificationListener, this);
    } else {
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, ms);
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &kdeTimeoutListener, this);
    }
    m_watchedDelay = delay;
    m_idle = false;
    m_answered = false;
}

void WaylandIdleSource::stopWatching()
{
    if (m_notification != nullptr) {
        ext_idle_notification_v1_destroy(m_notification);
        m_notification = nullptr;
    }
    if (m_kdeTimeout != nullptr) {
        // This protocol ends a timeout with release rather than destroy.
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
        m_kdeTimeout = nullptr;
    }
}

// Reads and handles what the compositor sent, waiting for it without a
// timeout: the compositor speaks when the state changes.
bool WaylandIdleSource::dispatchOnce(WatchSignals& signals, bool& stopped)
{
    const WaylandLibrary& library = WaylandLibrary::get();
    // prepare_read fails while events are queued, so those are dispatched first.
    while (library.displayPrepareRead(m_display) != 0) {
        if (library.displayDispatchPending(m_display) < 0) {
            return false;
        }
    }
    // Requests such as a new notification are flushed before the wait, or the compositor would
    // never see them.
    library.displayFlush(m_display);
    pollfd watched[2] = {{library.displayGetFd(m_display), POLLIN, 0}, {signals.fd(), POLLIN, 0}};
    // The prepared read must be cancelled. A failed poll, such as EINTR, only makes the caller
    // loop again.
    if (::poll(watched, 2, -1) < 0) {
        library.displayCancelRead(m_display);
        return true;
    }
    // Hangup and error go to read_events too, so a lost compositor shows as a failure and then as
    // Lost.
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        if (library.displayReadEvents(m_display) < 0) {
            return false;
        }
    } else {
        library.displayCancelRead(m_display);
    }
    // Termination is noted, but the events already read are still dispatched.
    if ((watched[1].revents & POLLIN) != 0 && signals.take() == WatchSignals::Got::Terminate) {
        stopped = true;
    }
    return library.displayDispatchPending(m_display) >= 0;
}

int WaylandIdleSource::returnFd() const
{
    // Requests are flushed before the caller starts polling.
    const WaylandLibrary& library = WaylandLibrary::get();
    library.displayFlush(m_display);
    return library.displayGetFd(m_display);
}

bool WaylandIdleSource::userReturned()
{
    // The descriptor is readable: reading does not block.
    const WaylandLibrary& library = WaylandLibrary::get();
    while (library.displayPrepareRead(m_display) != 0) {
        // Dispatch errors are ignored here. A failed read below counts as a return.
        library.displayDispatchPending(m_display);
    }
    if (library.displayReadEvents(m_display) < 0) {
        return true; // the compositor is gone, and with it the show's display
    }
    library.displayDispatchPending(m_display);
    library.displayFlush(m_display);
    // Only a "resumed" event clears m_idle. Other events leave it set, and the show goes on.
    return !m_idle;
}

IdleSource::Wait WaylandIdleSource::waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals)
{
    watchFor(delay);
    // An idle notice that already started a show is not answered twice. After a show that ended
    // while the seat stayed idle, this waits for "resumed" and then a new "idled".
    while (!m_idle || m_answered) {
        bool stopped = false;
        if (!dispatchOnce(signals, stopped)) {
            return Wait::Lost;
        }
        if (stopped) {
            return Wait::Stopped;
        }
    }
    m_answered = true;
    return Wait::Idle;
}

} // namespace corvala::saver
