#include "base/InterruptCleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace corvala::base {

namespace {

// The handler may only read plain memory and call unlink, so the paths live in
// fixed slots whose state tells when a path is complete. A handful is plenty: a
// program writes one or two files at a time.
enum SlotState : int { Free, Filling, Ready };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

std::array<Slot, 16> g_slots;
constexpr std::array<int, 3> g_signals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeAndDie(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == Ready) {
            ::unlink(slot.path);
        }
    }
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void installInterruptCleanup()
{
    struct sigaction action {};
    action.sa_handler = removeAndDie;
    sigemptyset(&action.sa_mask);
    for (int signal : g_signals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (int signal : g_signals) {
        struct sigaction previous {};
        // A signal the caller's parent chose to ignore (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

int registerInterruptCleanup(const std::string& path)
{
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (std::size_t i = 0; i < g_slots.size(); ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
            std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
            g_slots[i].state.store(Ready, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void unregisterInterruptCleanup(int slot)
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < g_slots.size()) {
        g_slots[static_cast<std::size_t>(slot)].state.store(Free, std::memory_order_release);
    }
}

} // namespace corvala::base
