#pragma once

#include "kzoos/KzoThread.h"

namespace corvala::kzoos::probe {

// The calling thread's priority as the operating system reports it, and what a
// level of KzoThread gives on the same scale: larger is more urgent on every
// system, so a test can tell whether a thread was lowered.
int currentThreadUrgency();
int urgencyOf(KzoThread::PriorityType priority);

} // namespace corvala::kzoos::probe
