#pragma once

#include <QString>

namespace corvala::gui {

// The file choosers' filters in Qt's syntax. Every pattern is given in lower and
// upper case: the desktop's choosers may match case-sensitively, and cameras
// write ".JPG".
QString projectFileFilter();
QString imageFileFilter();
QString audioFileFilter();

} // namespace corvala::gui
