#pragma once

#include <cstdint>
#include <string>

namespace corvala::app {

class PathRelocator;

// One item of an audio channel: a sound file or a pause of whole seconds. Only
// the kind and either the path or the length are stored.
class AudioObject {
public:
    enum KindType : std::uint32_t { AudioFile = 0, Pause = 1 };

    static AudioObject file(std::string path, PathRelocator* relocator);
    static AudioObject pause(int seconds);
    // A stored item: kind 0 is a file, any other kind a pause (the kind is kept so
    // that the item is written back as it was read).
    static AudioObject stored(std::uint32_t kind, std::string path, std::uint32_t seconds, PathRelocator* relocator);

    std::uint32_t getKind() const { return m_kind; }
    bool isPause() const { return m_kind != AudioFile; }
    const std::string& getPath() const { return m_path; }
    const std::string& getName() const { return m_name; }
    int getPauseSeconds() const { return m_seconds; }
    std::int64_t getModificationTime() const { return m_modificationTime; }
    std::int64_t getCreationTime() const { return m_creationTime; }
    std::int64_t getSize() const { return m_size; }
    bool exists() const { return isPause() || m_exists; }

    void refreshStatus();

private:
    AudioObject() = default;

    std::uint32_t m_kind = AudioFile;
    std::string m_path;
    std::string m_name;
    int m_seconds = 0;
    PathRelocator* m_relocator = nullptr; // not owned
    std::int64_t m_modificationTime = 0;
    std::int64_t m_creationTime = 0;
    std::int64_t m_size = 0;
    bool m_exists = false;
};

} // namespace corvala::app
