#pragma once

#include <string>

namespace corvala::base {

// Temporary files that an interrupted run must not leave behind. Every
// AtomicFile registers its temporary file here while it is open; a program that
// installs the handlers (the command line does) then removes those files when
// SIGINT, SIGTERM or SIGHUP arrives and dies of the same signal, so its exit
// status still says it was interrupted and the destinations stay as they were.
// Only SIGKILL can leave a temporary file.
void installInterruptCleanup();

// A slot to give back, or -1 when every slot is taken (the file is then simply
// not removed on a signal).
int registerInterruptCleanup(const std::string& path);
void unregisterInterruptCleanup(int slot);

} // namespace corvala::base
