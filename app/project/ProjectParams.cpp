/*
 * Owns a project's image records in show order, beside a path index used for duplicate tests.
 * Inserting and removing keep that index in step, with removals going through forgetPath. Moving
 * and sorting only reorder the list, which the path-keyed index does not depend on.
 */
#include "app/project/ProjectParams.h"

#include "app/project/FileStatus.h"
#include "app/project/PathRelocator.h"

#include <QString>

#include <algorithm>
#include <unordered_set>

namespace corvala::app {

SlideShowObject* ProjectParams::record(int index) const
{
    // Any index outside 0 to count-1, negatives included, gives nullptr rather than failing.
    return index >= 0 && index < recordCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

SlideShowObject& ProjectParams::insertRecord(std::unique_ptr<SlideShowObject> record, int index)
{
    SlideShowObject* raw = record.get();
    // Out-of-range positions append: with three records, index -1 and index 5 both insert at 3.
    const int at = index < 0 || index > recordCount() ? recordCount() : index;
    m_records.insert(m_records.begin() + at, std::move(record));
    // emplace keeps an existing entry, so when a path repeats, the index points at the first
    // record inserted with it.
    m_recordsByPath.emplace(raw->getPath(), raw);
    return *raw;
}

void ProjectParams::forgetPath(const SlideShowObject* record)
{
    auto it = m_recordsByPath.find(record->getPath());
    // Only the record the index points at removes the entry; a duplicate whose path is held by
    // another record leaves it alone.
    if (it == m_recordsByPath.end() || it->second != record) {
        return;
    }
    m_recordsByPath.erase(it);
    // A file may list a path twice: the other record keeps the path known.
    for (const auto& other : m_records) {
        if (other.get() != record && other->getPath() == record->getPath()) {
            m_recordsByPath.emplace(other->getPath(), other.get());
            break;
        }
    }
}

bool ProjectParams::removeRecord(const SlideShowObject* record)
{
    auto it = std::find_if(m_records.begin(), m_records.end(), [&](const auto& r) { return r.get() == record; });
    if (it == m_records.end()) {
        return false;
    }
    // The record lives on in owned until forgetPath has read its path.
    std::unique_ptr<SlideShowObject> owned = std::move(*it);
    m_records.erase(it);
    forgetPath(owned.get());
    return true;
}

void ProjectParams::moveRecords(int index, const std::vector<SlideShowObject*>& moved)
{
    const std::unordered_set<const SlideShowObject*> movedSet(moved.begin(), moved.end());
    const SlideShowObject* before = nullptr;
    // The anchor is chosen before removal, because removal shifts indexes: with A B C D, index 1
    // and moved B and D, the search skips B, anchors on C, and the list ends as A B D C.
    for (int i = std::max(index, 0); i < recordCount(); ++i) {
        if (movedSet.count(record(i)) == 0) {
            before = record(i);
            break;
        }
    }
    RecordList taken;
    for (SlideShowObject* r : moved) {
        auto it = std::find_if(m_records.begin(), m_records.end(), [&](const auto& p) { return p.get() == r; });
        if (it != m_records.end()) {
            taken.push_back(std::move(*it));
            m_records.erase(it);
        }
    }
    // With no anchor, before stays null, no record matches, and the moved records go at the end.
    auto at = std::find_if(m_records.begin(), m_records.end(), [&](const auto& p) { return p.get() == before; });
    m_records.insert(at, std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

void ProjectParams::sortRecords(int key, bool ascending)
{
    // Text keys compare without case, as the user reads them; the folded text is
    // made once per record rather than once per comparison.
    struct Entry {
        std::unique_ptr<SlideShowObject> record;
        QString text;
    };
    std::vector<Entry> entries;
    entries.reserve(m_records.size());
    for (auto& r : m_records) {
        QString text;
        if (key == SortByTitle) {
            text = QString::fromStdString(r->getTitle()).toCaseFolded();
        } else if (key == SortByPath) {
            text = QString::fromStdString(r->getPath()).toCaseFolded();
        }
        entries.push_back(Entry{std::move(r), std::move(text)});
    }
    // (a > b) - (a < b) yields 1, 0 or -1; an unknown key yields 0 for every pair, leaving the
    // order unchanged.
    auto compare = [key](const Entry& a, const Entry& b) -> int {
        switch (key) {
        case SortByTitle:
        case SortByPath:
            return a.text.compare(b.text);
        case SortByModificationDate:
            return (a.record->getModificationTime() > b.record->getModificationTime()) -
                   (a.record->getModificationTime() < b.record->getModificationTime());
        case SortBySize:
            return (a.record->getSize() > b.record->getSize()) - (a.record->getSize() < b.record->getSize());
        default:
            return 0;
        }
    };
    // stable_sort keeps equal records in their previous order in both directions, because
    // descending tests c > 0 instead of reversing the result.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    m_records.clear();
    for (Entry& e : entries) {
        m_records.push_back(std::move(e.record));
    }
}

int ProjectParams::removeMissingRecords()
{
    int removed = 0;
    for (auto it = m_records.begin(); it != m_records.end();) {
        if ((*it)->exists()) {
            ++it;
            continue;
        }
        // The record is moved out before erasing so that forgetPath can still read its path.
        std::unique_ptr<SlideShowObject> owned = std::move(*it);
        it = m_records.erase(it);
        forgetPath(owned.get());
        ++removed;
    }
    return removed;
}

void ProjectParams::refreshBackground(PathRelocator* relocator)
{
    // Any other type, or an empty path, counts as found, so nothing is flagged missing.
    if (backgroundType != 2 || backgroundImagePath.empty()) {
        backgroundFound = true;
        return;
    }
    FileStatus status;
    backgroundFound = FileStatus::read(backgroundImagePath, status) ||
                      (relocator != nullptr && relocator->relocate(backgroundImagePath) &&
                       FileStatus::read(backgroundImagePath, status));
}

} // namespace corvala::app
