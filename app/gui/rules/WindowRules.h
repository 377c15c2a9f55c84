#pragma once

#include <QRect>
#include <QString>

namespace corvala::gui {

// The main window covers the screen but for a border of 1 % of its width (left
// and right) and of its height (top and bottom), each truncated.
QRect mainWindowRect(const QRect& screen);

// "<title> - Corvala!".
QString mainWindowTitle(const QString& documentTitle);

// The question asked before a modified project is replaced or the program ends.
QString saveChangesQuestion(const QString& documentTitle);

} // namespace corvala::gui
