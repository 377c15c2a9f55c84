/*
 * Reads Windows thread priorities, whose scale KzoThread's levels already use, so no conversion is
 * needed.
 */
#include "kzoos/tests/ThreadPriorityProbe.h"

#include <windows.h>

namespace corvala::kzoos::probe {

int currentThreadUrgency()
{
    return ::GetThreadPriority(::GetCurrentThread());
}

int urgencyOf(KzoThread::PriorityType priority)
{
    return static_cast<int>(priority);
}

} // namespace corvala::kzoos::probe
