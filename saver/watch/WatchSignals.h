#pragma once

#include <chrono>
#include <csignal>

namespace corvala::saver {

// The signals watch mode waits on, as a descriptor: termination (the session
// ending, a newer watcher replacing this one) and the end of the show's process.
// They are blocked for the whole process and read from a signalfd, so every wait
// is one poll() on descriptors, with no handler and no race between a check and
// the sleep that follows it.
class WatchSignals {
public:
    enum class Got { Nothing, Terminate, ChildEnded };

    WatchSignals();
    ~WatchSignals();
    WatchSignals(const WatchSignals&) = delete;
    WatchSignals& operator=(const WatchSignals&) = delete;

    int fd() const { return m_fd; }
    // Reads what arrived, once poll() said fd() is readable.
    Got take();
    // Waits for the time given; false when termination arrived meanwhile.
    bool sleep(std::chrono::milliseconds time);
    // In a child before exec: the signal mask as it was before.
    void restoreInChild() const;

private:
    int m_fd = -1;
    sigset_t m_previous{};
};

} // namespace corvala::saver
