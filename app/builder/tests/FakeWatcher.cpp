// Stands in for an installed screen saver in watch mode: it takes the session's
// watcher lock as the saver does (ending the watcher before it), appends its
// process number and arguments as one line to the file FAKE_WATCHER_LOG names,
// and waits to be ended.

#include "base/WatcherLock.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    // Asked whether the session can be watched: it can.
    if (argc == 3 && std::string(argv[2]) == "--check") {
        return 0;
    }
    corvala::base::WatcherLock lock(corvala::base::WatcherLock::defaultPath());
    if (!lock.takeOver()) {
        return 1;
    }
    const char* log = std::getenv("FAKE_WATCHER_LOG");
    if (log == nullptr) {
        return 1;
    }
    {
        std::ofstream out(log, std::ios::app);
        out << ::getpid();
        for (int i = 1; i < argc; ++i) {
            out << ' ' << argv[i];
        }
        out << '\n';
    }
    for (;;) {
        ::pause();
    }
}
