#pragma once

#include <cstdint>
#include <string>

namespace corvala::app {

class PathRelocator;

// One image record of a project. Only the path is stored; the rest is read from
// the file system (status refresh) or filled when the thumbnail is made.
class SlideShowObject {
public:
    // Sets the title and refreshes the status at once.
    SlideShowObject(std::string path, PathRelocator* relocator);

    // Unique in the process and never reused, so work finished off the UI thread
    // (a thumbnail) can tell that its record was removed meanwhile.
    std::uint64_t getId() const { return m_id; }
    const std::string& getPath() const { return m_path; }
    const std::string& getTitle() const { return m_title; }
    std::int64_t getModificationTime() const { return m_modificationTime; }
    std::int64_t getCreationTime() const { return m_creationTime; }
    std::int64_t getSize() const { return m_size; }
    bool exists() const { return m_exists; }
    bool isStatusChecked() const { return m_statusChecked; }
    void clearStatusChecked() { m_statusChecked = false; }

    bool getDimension(int& w, int& h) const;
    void setDimension(int w, int h);
    void resetThumbnail()
    {
        m_dimensionsKnown = false;
        m_width = m_height = 0;
    }

    // Reads the file's status, asking the relocator when the path cannot be found.
    void refreshStatus();

    // The file-name part of a path.
    static std::string titleOf(const std::string& path);

private:
    std::uint64_t m_id;
    std::string m_path;
    std::string m_title;
    PathRelocator* m_relocator; // not owned; the document's
    std::int64_t m_modificationTime = 0;
    std::int64_t m_creationTime = 0;
    std::int64_t m_size = 0;
    bool m_exists = false;
    bool m_statusChecked = false;
    bool m_dimensionsKnown = false;
    int m_width = 0;
    int m_height = 0;
};

} // namespace corvala::app
