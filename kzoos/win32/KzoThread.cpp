#include "kzoos/KzoThread.h"

#include <windows.h>

namespace corvala::kzoos {

bool KzoThread::setCurrentThreadPriority(PriorityType priority)
{
    // The levels are the values SetThreadPriority takes.
    return ::SetThreadPriority(::GetCurrentThread(), static_cast<int>(priority)) != 0;
}

} // namespace corvala::kzoos
