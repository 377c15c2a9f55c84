#pragma once

#include <QString>

namespace corvala::gui {

// The questions and reports of removing records and deleting their files.
inline QString noRecordsSelectedText()
{
    return QStringLiteral("No records selected.");
}

inline QString confirmRemovalText(int count)
{
    return QStringLiteral("Confirm removal of %1 record(s)?").arg(count);
}

inline QString confirmDeleteText(int count)
{
    return QStringLiteral("Are you sure you want to send %1 file(s) to the Trash?").arg(count);
}

// reason is what the trash said; the file is still where it was.
inline QString deleteFailedText(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("Unable to delete file %1 from system. Check permissions.").arg(path);
    if (!reason.isEmpty()) {
        text += QStringLiteral("\n") + reason;
    }
    return text;
}

} // namespace corvala::gui
