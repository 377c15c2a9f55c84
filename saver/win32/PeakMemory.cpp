/*
 * Reports the process's peak working set in megabytes.
 */
#include "saver/PeakMemory.h"

#include <windows.h>

#include <psapi.h>

namespace corvala::saver {

double peakMemoryMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // Reads as 0.0 when the query fails.
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) == FALSE) {
        return 0.0;
    }
    // For example, a 52,428,800-byte peak gives 50.0.
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

} // namespace corvala::saver
