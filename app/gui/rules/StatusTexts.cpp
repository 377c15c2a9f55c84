/*
 * Builds the three status bar panes: a starting hint when there are no records, otherwise the
 * visible range and the total.
 */
#include "app/gui/rules/StatusTexts.h"

namespace corvala::gui {

std::array<QString, 3> statusTexts(int recordCount, int firstVisible, int lastVisible)
{
    if (recordCount <= 0) {
        return {QStringLiteral("Drag files or folders into Project panel to begin, or use the Project Wizard."),
                QString(), QString()};
    }
    // The zero-based indexes become one-based, so 0 and 9 read "Records 1 thru 10".
    return {QString(), QStringLiteral("Records %1 thru %2").arg(firstVisible + 1).arg(lastVisible + 1),
            QStringLiteral("%1 records").arg(recordCount)};
}

} // namespace corvala::gui
