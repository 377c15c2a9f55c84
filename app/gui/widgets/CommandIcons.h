#pragma once

#include <QIcon>

class QStyle;

namespace corvala::gui {

// The 20 x 20 button image of a command, drawn from the style's own icons where
// one fits and otherwise as a small glyph; the logo is 96 x 32.
QIcon commandIcon(int id, const QStyle& style);
QIcon logoIcon();

} // namespace corvala::gui
