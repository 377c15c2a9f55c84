/*
 * Builds audio channel items, either a sound file or a pause, and keeps a file item's existence,
 * name, times and size in step with the file system. A file item's status is read once when it is
 * made and again on each refreshStatus call. When its path cannot be examined, the item's
 * relocator is asked once for a replacement.
 */
#include "app/project/AudioObject.h"

#include "app/project/FileStatus.h"
#include "app/project/PathRelocator.h"
#include "app/project/SlideShowObject.h"

namespace corvala::app {

AudioObject AudioObject::file(std::string path, PathRelocator* relocator)
{
    // A file item keeps a length of 0; only pauses use the seconds.
    return stored(AudioFile, std::move(path), 0, relocator);
}

AudioObject AudioObject::pause(int seconds)
{
    AudioObject item;
    item.m_kind = Pause;
    item.m_seconds = seconds;
    return item;
}

AudioObject AudioObject::stored(std::uint32_t kind, std::string path, std::uint32_t seconds, PathRelocator* relocator)
{
    AudioObject item;
    item.m_kind = kind;
    if (kind == AudioFile) {
        item.m_path = std::move(path);
        item.m_relocator = relocator;
        item.refreshStatus();
    } else {
        item.m_seconds = static_cast<int>(seconds);
    }
    return item;
}

void AudioObject::refreshStatus()
{
    if (isPause()) {
        return;
    }
    FileStatus status;
    // The relocator is asked only after the first read fails, and the path it rewrote is read
    // again. With a null relocator, a path that cannot be read leaves the item marked as not
    // existing.
    m_exists = FileStatus::read(m_path, status) ||
               (m_relocator != nullptr && m_relocator->relocate(m_path) && FileStatus::read(m_path, status));
    // The name comes from the path as it stands after any relocation.
    m_name = SlideShowObject::titleOf(m_path);
    // When the file is not found, the times and size keep their earlier values.
    if (m_exists) {
        m_modificationTime = status.modificationTime;
        m_creationTime = status.creationTime;
        m_size = status.size;
    }
}

} // namespace corvala::app
