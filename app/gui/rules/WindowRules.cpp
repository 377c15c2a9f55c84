/*
 * Places the main window and Run In Window on the screens, and builds the title and the save
 * question. runInWindowRect swaps a stored rectangle that is too small, or touches no screen, for
 * a 500-square one on the first screen. It then picks the screen sharing the most area with it,
 * caps its size and slides it fully onto that screen.
 */
#include "app/gui/rules/WindowRules.h"

#include "app/project/SettingsTable.h"

#include <algorithm>

namespace corvala::gui {

QRect mainWindowRect(const QRect& screen)
{
    // For example, a 1920 x 1080 screen leaves a border of 19 pixels at the sides and 10 at the
    // top and bottom.
    const int dx = screen.width() / 100;
    const int dy = screen.height() / 100;
    return screen.adjusted(dx, dy, -dx, -dy);
}

QRect runInWindowRect(const script::Rect& stored, const QList<QRect>& screens)
{
    const QPoint origin = screens.isEmpty() ? QPoint(0, 0) : screens.front().topLeft();
    const QRect fallback(origin + QPoint(40, 40), QSize(500, 500));
    QRect rect(stored.left, stored.top, stored.width(), stored.height());
    if (rect.width() < app::MinRunWindowSide || rect.height() < app::MinRunWindowSide) {
        rect = fallback;
    }
    if (screens.isEmpty()) {
        return rect;
    }
    if (std::none_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.intersects(rect); })) {
        rect = fallback;
    }
    QRect screen = screens.front();
    // screens.front() stays the choice when no screen overlaps the rectangle at all, since no area
    // beats 0.
    qint64 mostArea = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(rect);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > mostArea) {
            mostArea = area;
            screen = candidate;
        }
    }
    // The size is capped to the chosen screen first, so the moves below can bring the whole window
    // onto it.
    rect.setWidth(std::max(std::min(rect.width(), screen.width()), app::MinRunWindowSide));
    rect.setHeight(std::max(std::min(rect.height(), screen.height()), app::MinRunWindowSide));
    // A screen narrower than the smallest side keeps the window's left edge on it.
    rect.moveLeft(std::max(std::min(rect.left(), screen.right() + 1 - rect.width()), screen.left()));
    rect.moveTop(std::max(std::min(rect.top(), screen.bottom() + 1 - rect.height()), screen.top()));
    return rect;
}

QString mainWindowTitle(const QString& documentTitle)
{
    return documentTitle + QStringLiteral(" - Corvala!");
}

QString saveChangesQuestion(const QString& documentTitle)
{
    return QStringLiteral("Save changes to %1?").arg(documentTitle);
}

} // namespace corvala::gui
