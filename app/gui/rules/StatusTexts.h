#pragma once

#include <QString>

#include <array>

namespace corvala::gui {

// The three panes of the status bar after the records changed, were sorted or
// scrolled. firstVisible and lastVisible are zero-based indexes of the records
// the Project Contents pane shows.
std::array<QString, 3> statusTexts(int recordCount, int firstVisible, int lastVisible);

} // namespace corvala::gui
