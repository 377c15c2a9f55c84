#include "base/InterruptCleanup.h"

#include "base/CleanupSlots.h"
#include "base/win32/WidePath.h"

#include <windows.h>

namespace corvala::base {

namespace {

// Windows tells a console program of Ctrl+C, Ctrl+Break and its console closing
// on a thread of its own; the handler removes the registered files and lets the
// default handling end the program.
CleanupSlots<wchar_t, MAX_PATH> g_slots;

BOOL WINAPI removeAndGoOn(DWORD)
{
    g_slots.removeAll([](const wchar_t* path) { ::DeleteFileW(path); });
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
    return wide.empty() ? -1 : g_slots.add(wide.c_str(), wide.size());
}

void unregisterInterruptCleanup(int slot)
{
    g_slots.remove(slot);
}

} // namespace corvala::base
