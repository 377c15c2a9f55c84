#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace corvala::stub {

// A file written under a temporary name beside its destination and renamed over
// it only once every byte is on disk, so a reader sees either the old file or the
// complete new one, never half of it. Dropping it without commit removes the
// temporary file and leaves the destination as it was.
class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(const std::string& destination, mode_t mode);
    bool write(const void* data, std::size_t size);
    bool commit();

    // The whole of text into destination in one go.
    static bool save(const std::string& destination, const std::string& text, mode_t mode);

  private:
    void discard();

    std::string m_destination;
    std::string m_temp;
    int m_fd = -1;
    bool m_failed = false;
};

} // namespace corvala::stub
