#pragma once

#include "engine/script/Rect.h"

#include <QList>
#include <QRect>
#include <QString>

namespace corvala::gui {

// The main window covers the screen but for a border of 1 % of its width (left
// and right) and of its height (top and bottom), each truncated.
QRect mainWindowRect(const QRect& screen);

// Where Run In Window opens: the stored rectangle, moved (and shrunk where it is
// larger) fully onto the screen that holds the most of it. A rectangle with a
// side under 100, or on no screen at all (one that was unplugged), would open a
// window no one can see or grab: it opens at 40, 40 with 500 x 500 on the first
// screen instead. screens are the screens' available areas, the main window's
// first; with none known only the sides are checked.
QRect runInWindowRect(const script::Rect& stored, const QList<QRect>& screens);

// "<title> - Corvala!".
QString mainWindowTitle(const QString& documentTitle);

// The question asked before a modified project is replaced or the program ends.
QString saveChangesQuestion(const QString& documentTitle);

} // namespace corvala::gui
