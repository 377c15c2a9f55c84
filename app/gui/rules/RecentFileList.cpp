/*
 * Loads the recent projects from the settings store, edits them in memory, and writes them back.
 * read skips absent keys, empty paths and repeats. write stores the list and removes keys beyond
 * its length.
 */
#include "app/gui/rules/RecentFileList.h"

#include "app/project/RegistryStore.h"

#include <string>

namespace corvala::gui {

namespace {

std::string keyOf(int index)
{
    // Index 0 maps to the key File1.
    return "Recent File List/File" + std::to_string(index + 1);
}

} // namespace

RecentFileList RecentFileList::read()
{
    RecentFileList list;
    for (int i = 0; i < Size; ++i) {
        const std::string key = keyOf(i);
        if (!app::RegistryStore::contains(key.c_str())) {
            continue;
        }
        std::string path;
        app::RegistryStore::readString(key.c_str(), path);
        // A repeated path keeps only its first, newest slot.
        if (!path.empty() && !list.m_files.contains(QString::fromStdString(path))) {
            list.m_files.append(QString::fromStdString(path));
        }
    }
    return list;
}

void RecentFileList::write() const
{
    for (int i = 0; i < Size; ++i) {
        const std::string key = keyOf(i);
        if (i < m_files.size()) {
            app::RegistryStore::writeString(key.c_str(), m_files.at(i).toStdString());
        } else if (app::RegistryStore::contains(key.c_str())) {
            app::RegistryStore::remove(key.c_str());
        }
    }
}

void RecentFileList::add(const QString& path)
{
    // Removing first means a reopened file moves to the front instead of appearing twice.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > Size) {
        m_files.removeLast();
    }
}

void RecentFileList::remove(const QString& path)
{
    m_files.removeAll(path);
}

} // namespace corvala::gui
