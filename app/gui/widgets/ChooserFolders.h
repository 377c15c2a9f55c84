#pragma once

#include "app/gui/rules/ChooserStartFolder.h"

#include <string>

namespace corvala::gui {

// Where a chooser for that kind opens, given the folder the settings remember:
// the desktop's user folders are looked up now, so a change to them counts.
QString chooserStartFolder(ChooserFolder kind, const std::string& remembered);

} // namespace corvala::gui
