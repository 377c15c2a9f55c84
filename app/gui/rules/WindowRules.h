#pragma once

#include "engine/script/Rect.h"

#include <QList>
#include <QRect>
#include <QString>

namespace corvala::gui {

// The main window covers the screen but for a border of 1 % of its width (left
// and right) and of its height (top and bottom), each truncated.
QRect mainWindowRect(const QRect& screen);

// Where Run In Window opens: the stored rectangle, with sides of at least 100,
// moved (and shrunk where it is larger) onto the screen that holds the most of it,
// or onto the first screen when it lies on none; a window left on a screen that
// was unplugged would open where no one can see it. screens are the screens'
// available areas, the primary one first; with none known the sides alone are
// kept within their range.
QRect runInWindowRect(const script::Rect& stored, const QList<QRect>& screens);

// "<title> - Corvala!".
QString mainWindowTitle(const QString& documentTitle);

// The question asked before a modified project is replaced or the program ends.
QString saveChangesQuestion(const QString& documentTitle);

} // namespace corvala::gui
