#pragma once

#include "saver/watch/IdleSource.h"

#include <memory>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace corvala::saver {

// The compositor's own idle notice: ext-idle-notify-v1 where it offers it, else
// the older org_kde_kwin_idle (KDE Plasma, the wlroots compositors). The
// compositor says "idle" once the seat has had no input for the time asked and
// "resumed" at the next input; where it honours idle inhibitors (a video player
// holding one), it says nothing while one is held.
class WaylandIdleSource final : public IdleSource {
public:
    // Nothing, with the reason in why, where there is no compositor or it offers
    // neither protocol.
    static std::unique_ptr<WaylandIdleSource> open(std::string& why);
    ~WaylandIdleSource() override;

    const char* name() const override;
    Wait waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals) override;
    // The compositor's "resumed": any input it counts as activity ends the show,
    // whichever client it went to.
    int returnFd() const override;
    bool userReturned() override;

    // What the compositor's listeners report.
    void setIdle(bool idle);

private:
    WaylandIdleSource() = default;
    void watchFor(std::chrono::milliseconds delay);
    void stopWatching();
    bool dispatchOnce(WatchSignals& signals, bool& stopped);

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    std::chrono::milliseconds m_watchedDelay{0};
    bool m_idle = false;
    // Set once an idle notice was answered with a show; the next show waits
    // for the user's return first.
    bool m_answered = false;

    friend struct WaylandIdleGlobals;
};

} // namespace corvala::saver
