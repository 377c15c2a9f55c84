/*
 * Computes the Styles pane's list order, texts, selection after a delete and view toggles as plain
 * functions of plain values, so none of it needs a widget.
 */
#include "app/gui/rules/StylesPaneRules.h"

#include <algorithm>
#include <numeric>

namespace corvala::gui::styles_pane {

std::vector<int> sortedOrder(const QStringList& names)
{
    std::vector<int> order(static_cast<std::size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    // Because the sort is stable, names that are equal when case is ignored stay in index order:
    // names {"b", "A", "a"} give the order {1, 2, 0}.
    std::stable_sort(order.begin(), order.end(),
                     [&names](int a, int b) { return QString::compare(names[a], names[b], Qt::CaseInsensitive) < 0; });
    return order;
}

QString newStyleName(const QString* selectedName)
{
    return selectedName == nullptr ? QStringLiteral("A new style") : QStringLiteral("Copy of ") + *selectedName;
}

QString leaveQuestion(const QString& name)
{
    return QStringLiteral("Save changes to '") + name + QStringLiteral("'?");
}

int rowAfterDelete(int deletedRow, int rowsLeft)
{
    if (rowsLeft <= 0) {
        return -1;
    }
    // Deleting row 1 of 5 leaves row 1 selected, which is now the next style; deleting row 4
    // leaves 4 rows, so row 4 is out of range and row 0 is selected.
    return deletedRow >= 0 && deletedRow < rowsLeft ? deletedRow : 0;
}

Views showStyles(Views views)
{
    // With both views shown, the button hides the other view; with only the details shown, it
    // brings the list back beside them.
    if (views.list && views.details) {
        views.details = false;
    } else {
        views.list = true;
    }
    return views;
}

Views showDetails(Views views)
{
    if (views.list && views.details) {
        views.list = false;
    } else {
        views.details = true;
    }
    return views;
}

bool showStylesEnabled(Views views)
{
    // The Styles button has work only while the details are shown; when the list is alone it is
    // already showing.
    return views.details;
}

bool showDetailsEnabled(Views views)
{
    return views.list;
}

} // namespace corvala::gui::styles_pane
