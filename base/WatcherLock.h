#pragma once

#include <string>
#include <vector>

namespace corvala::base {

// One Corvala watcher per user session: the running one holds a lock on a file
// in the user's runtime folder that names its process. A new watcher (a newly
// installed show, a new login's autostart) asks the holder to end and takes the
// lock over; the lock, not the number, says whether anyone holds it, so a
// number left by a watcher that died is never signalled.
class WatcherLock {
public:
    // $XDG_RUNTIME_DIR/corvala-saver-watch.lock, or a name of the user's own in
    // the temporary folder where there is no runtime folder.
    static std::string defaultPath();

    explicit WatcherLock(std::string path);
    ~WatcherLock();
    WatcherLock(const WatcherLock&) = delete;
    WatcherLock& operator=(const WatcherLock&) = delete;

    // Takes the lock, ending the watcher that holds it; false when that one did
    // not let go within a few seconds or the file cannot be opened.
    bool takeOver();
    // Ends the watcher that holds the lock, if any; true once none runs.
    static bool endHolder(const std::string& path);
    // The program file the watcher that holds the lock runs; empty when none
    // holds it or its file is gone.
    static std::string holderProgram(const std::string& path);
    // The words the holder was started with after its program name; empty when
    // none holds the lock.
    static std::vector<std::string> holderArguments(const std::string& path);

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace corvala::base
