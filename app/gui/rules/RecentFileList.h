#pragma once

#include <QString>
#include <QStringList>

namespace corvala::gui {

// The recently used projects, newest first, at most Size of them, kept in the
// settings store under "Recent File List" as File1 .. File4.
class RecentFileList {
public:
    static constexpr int Size = 4;

    static RecentFileList read();
    void write() const;

    // Puts path first, dropping an older entry of the same file and the oldest
    // beyond Size.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

private:
    QStringList m_files;
};

} // namespace corvala::gui
