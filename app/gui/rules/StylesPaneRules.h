#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace corvala::gui {

// The rules of the Styles pane that need no window: the order of its list, the
// name of a new style, the question asked when changes would be lost, where the
// selection goes after a delete, and the two views with their buttons.
namespace styles_pane {

// The list is sorted by name without regard to letter case; equal names keep
// the database order, so the order is the same on every run.
std::vector<int> sortedOrder(const QStringList& names);

// "A new style", or "Copy of " and the selected style's name.
QString newStyleName(const QString* selectedName);

QString leaveQuestion(const QString& name);

// The row selected after the selected row was deleted: the row that took its
// place, the first when it was the last, -1 when the list is empty.
int rowAfterDelete(int deletedRow, int rowsLeft);

// The list and the detail pages are shown side by side, or one alone; the two
// buttons never hide the last one shown.
struct Views {
    bool list = true;
    bool details = true;
    bool operator==(const Views&) const = default;
};
Views showStyles(Views views);
Views showDetails(Views views);
bool showStylesEnabled(Views views);
bool showDetailsEnabled(Views views);

} // namespace styles_pane
} // namespace corvala::gui
