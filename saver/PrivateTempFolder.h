#pragma once

#include <string>

namespace corvala::saver {

// A folder of this run's own under the system's temporary folder, readable only by
// the user (mode 0700) and unique per run, so two players never write to the
// same file names and nobody else can read or swap the files the show plays.
// The folder's name carries the process id, so that a later player can remove
// the folders of runs that were killed before they could clean up.
class PrivateTempFolder {
public:
    PrivateTempFolder() = default;
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // Makes the folder; false when the system's temporary folder is unusable.
    bool create();
    // Removes the folder with whatever is still in it.
    void remove();
    const std::string& path() const { return m_path; }

    // Removes every folder of this process that still exists: for a program that
    // must end at once (its X connection is gone) and runs no destructors.
    static void removeAllNow();

private:
    std::string m_path;
};

} // namespace corvala::saver
