/*
 * Reads the process's peak resident size from getrusage and converts kilobytes to megabytes.
 */
#include "saver/PeakMemory.h"

#include <sys/resource.h>

namespace corvala::saver {

double peakMemoryMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace corvala::saver
