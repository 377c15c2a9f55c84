#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QStyle;

namespace corvala::gui {

// The 20 x 20 button image of a command, drawn from the style's own icons where
// one fits and otherwise as a small glyph; the logo is 96 x 32.
QIcon commandIcon(int id, const QStyle& style);
// A rounded tile in a colour with a short white mark: bright when enabled, and
// greyed by the style when disabled, so the two states never look alike.
QIcon glyphIcon(const QColor& colour, const QString& mark);
QIcon logoIcon();

} // namespace corvala::gui
