#pragma once

namespace corvala::saver {

// SIGTERM, SIGINT and SIGHUP, which end a show the way closing its window does:
// the handler only writes a byte to a pipe, and the show's loop, which polls the
// pipe's read end beside its display connection, closes the window when it sees it.
namespace EndSignals {
// Installs the handlers once; later calls do nothing.
void install();
// The pipe's read end to poll, -1 when it could not be made.
int fd();
// Whether an end signal came since the last call; empties the pipe.
bool take();
} // namespace EndSignals

} // namespace corvala::saver
