#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace corvala::base {

// A file written under a temporary name beside its destination and renamed over
// it only once every byte is on disk, so a reader sees either the old file or the
// complete new one, never half of it, and a crash or a full disk never costs the
// previous version. Dropping it without commit removes the temporary file and
// leaves the destination as it was. Every save of Corvala's goes through here.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The temporary file is named ".<name>.XXXXXX" beside the destination. It gets
    // mode as given when the destination is new; a file that is replaced keeps its
    // own mode, and its owner where the process may set it.
    bool open(const std::string& destination, mode_t mode);
    bool write(const void* data, std::size_t size);
    // The temporary file, for writers that take a descriptor; -1 when not open.
    int fd() const { return m_fd; }
    bool commit();
    void discard();
    // The errno of the first failure (0 when none), kept past the clean-up.
    int error() const { return m_error; }

    // The mode a new file of this kind gets: requested less the process's umask.
    static mode_t creationMode(mode_t requested);
    // The whole of bytes into destination in one go.
    static bool save(const std::string& destination, const void* bytes, std::size_t size, mode_t mode);
    static bool save(const std::string& destination, const std::string& text, mode_t mode)
    {
        return save(destination, text.data(), text.size(), mode);
    }

private:
    void fail(int error);

    std::string m_destination;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    int m_cleanupSlot = -1; // removes the temporary file if the program is interrupted
};

} // namespace corvala::base
