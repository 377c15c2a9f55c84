#include "base/InterruptCleanup.h"

#include "base/CleanupSlots.h"

#include <array>
#include <climits>
#include <csignal>
#include <unistd.h>

namespace corvala::base {

namespace {

// The handler may only read plain memory and call unlink.
CleanupSlots<char, PATH_MAX> g_slots;
constexpr std::array<int, 3> g_signals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeAndDie(int signal)
{
    g_slots.removeAll([](const char* path) { ::unlink(path); });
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
    return g_slots.add(path.c_str(), path.size());
}

void unregisterInterruptCleanup(int slot)
{
    g_slots.remove(slot);
}

} // namespace corvala::base
