#include "app/gui/rules/WindowRules.h"

namespace corvala::gui {

QRect mainWindowRect(const QRect& screen)
{
    const int dx = screen.width() / 100;
    const int dy = screen.height() / 100;
    return screen.adjusted(dx, dy, -dx, -dy);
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
