/*
 * Builds the three status-bar fields shown after a selection in the thumbnail grid.
 */
#include "app/gui/rules/ThumbStatusTexts.h"

namespace corvala::gui {

std::array<QString, 3> oneSelectedTexts(const QString& path, int width, int height, int index, int recordCount)
{
    // A width or height of 0 or less means the size is unknown, so the one-based record number is
    // shown instead: index 4 gives "Record 5".
    const QString middle =
        width > 0 && height > 0 ? dimensionsText(width, height) : QStringLiteral("Record %1").arg(index + 1);
    return {path, middle, QStringLiteral("%1 records").arg(recordCount)};
}

std::array<QString, 3> manySelectedTexts(int selected, int recordCount)
{
    return {QStringLiteral("%1 records selected.").arg(selected), QString(),
            QStringLiteral("%1 records").arg(recordCount)};
}

QString dimensionsText(int width, int height)
{
    return QStringLiteral("Width=%1 x Height=%2").arg(width).arg(height);
}

} // namespace corvala::gui
