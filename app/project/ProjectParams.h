#pragma once

#include "app/project/AudioObject.h"
#include "app/project/ProjectFolder.h"
#include "app/project/SlideShowObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvala::app {

// Everything a project holds besides its show parameters, in the order the
// project file stores it: the image records in show order, the image folders, the
// two audio channels and the background.
class ProjectParams {
public:
    struct Channel {
        std::vector<AudioObject> items;
        std::int32_t balance = 0;
        std::int32_t volume = -900;
        bool repeat = true;
    };
    static constexpr int NumChannels = 2;

    enum SortKeyType { SortByTitle = 0, SortByPath = 1, SortByModificationDate = 2, SortBySize = 3 };

    using RecordList = std::vector<std::unique_ptr<SlideShowObject>>;

    ProjectParams() = default;
    ProjectParams(const ProjectParams&) = delete;
    ProjectParams& operator=(const ProjectParams&) = delete;

    const RecordList& records() const { return m_records; }
    int recordCount() const { return static_cast<int>(m_records.size()); }
    SlideShowObject* record(int index) const;
    // Whether a record has exactly this path (with case).
    bool hasRecord(const std::string& path) const { return m_recordsByPath.count(path) != 0; }
    // Appends, or inserts before index (clamped to the list); a record read from a
    // file may repeat a path, records added by the user may not (see ProjectDoc).
    SlideShowObject& insertRecord(std::unique_ptr<SlideShowObject> record, int index);
    // Deletes the record; false when it is not one of this project's.
    bool removeRecord(const SlideShowObject* record);
    // Re-inserts the given records, in the order given, before the first record at
    // or after index that is not among them (at the end when there is none).
    void moveRecords(int index, const std::vector<SlideShowObject*>& moved);
    void sortRecords(int key, bool ascending);
    // Deletes every record whose file does not exist; the number deleted.
    int removeMissingRecords();

    std::vector<ProjectFolder>& folders() { return m_folders; }
    const std::vector<ProjectFolder>& folders() const { return m_folders; }

    // Channel 1 or 2; any other number means channel 1.
    Channel& channel(int number) { return m_channels[number == 2 ? 1 : 0]; }
    const Channel& channel(int number) const { return m_channels[number == 2 ? 1 : 0]; }

    std::uint32_t backgroundColor = 0;
    std::uint32_t backgroundType = 0;
    std::uint32_t backgroundLayout = 0;
    std::string backgroundImagePath;
    bool preserveBackgroundAspect = true;
    // The background image path is empty or its file exists (not stored).
    bool backgroundFound = true;

    // Checks the background image when the type is a custom image, asking the
    // relocator when it cannot be found.
    void refreshBackground(PathRelocator* relocator);

private:
    void forgetPath(const SlideShowObject* record);

    RecordList m_records;
    // For the duplicate test: path (exact, with case) to a record with that path.
    std::unordered_map<std::string, SlideShowObject*> m_recordsByPath;
    std::vector<ProjectFolder> m_folders;
    Channel m_channels[NumChannels];
};

} // namespace corvala::app
