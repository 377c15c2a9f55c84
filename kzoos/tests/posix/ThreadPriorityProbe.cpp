#include "kzoos/tests/ThreadPriorityProbe.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvala::kzoos::probe {

// Linux keeps a nice value per thread, addressed by its thread id; a lower nice
// value is more urgent.
int currentThreadUrgency()
{
    return -::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

int urgencyOf(KzoThread::PriorityType priority)
{
    return -KzoThread::niceValueFor(priority);
}

} // namespace corvala::kzoos::probe
