#include "base/InterruptCleanup.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cwchar>

namespace corvala::base {

namespace {

// Windows tells a console program of Ctrl+C, Ctrl+Break and its console closing
// on a thread of its own; the handler removes the registered files and lets the
// default handling end the program. The paths live in fixed slots whose state
// tells when a path is complete, as the handler may run at any moment.
enum SlotState : int { Free, Filling, Ready };

struct Slot {
    std::atomic<int> state{Free};
    wchar_t path[MAX_PATH];
};

std::array<Slot, 16> g_slots;

BOOL WINAPI removeAndGoOn(DWORD)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == Ready) {
            ::DeleteFileW(slot.path);
        }
    }
    return FALSE; // the next handler (the default one) ends the program
}

} // namespace

void installInterruptCleanup()
{
    ::SetConsoleCtrlHandler(removeAndGoOn, TRUE);
}

int registerInterruptCleanup(const std::string& path)
{
    const std::wstring wide = win32::widePath(path);
    if (wide.empty() || wide.size() >= MAX_PATH) {
        return -1;
    }
    for (std::size_t i = 0; i < g_slots.size(); ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
            std::wmemcpy(g_slots[i].path, wide.c_str(), wide.size() + 1);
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
