#include "kzoos/KzoThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvala::kzoos {

int KzoThread::niceValueFor(PriorityType priority)
{
    switch (priority) {
    case Idle:
        return 19;
    case Lowest:
        return 10;
    case BelowNormal:
        return 5;
    case Normal:
        return 0;
    case AboveNormal:
        return -5;
    case Highest:
        return -10;
    case TimeCritical:
        return -20;
    }
    return 0;
}

bool KzoThread::setCurrentThreadPriority(PriorityType priority)
{
    // On Linux the nice value belongs to the thread, addressed by its thread id.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, niceValueFor(priority)) == 0;
}

} // namespace corvala::kzoos
