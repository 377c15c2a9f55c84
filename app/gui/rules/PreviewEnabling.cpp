/*
 * Enables preview commands from the display mode, picture count and pane state. Without pictures
 * only stop can be on, and play also needs a windowed-compatible display and an idle pane.
 */
#include "app/gui/rules/PreviewEnabling.h"

namespace corvala::gui {

PreviewCommands previewCommands(DisplayMode display, int pictureCount, PaneState pane)
{
    const bool windowed = display == DisplayMode::WindowedCompatible;
    const bool pictures = pictureCount > 0;
    PreviewCommands c;
    c.play = windowed && pictures && pane == PaneState::Idle;
    c.stop = pane == PaneState::Previewing;
    c.runInWindow = windowed && pictures;
    c.runFullScreen = pictures;
    c.exportShow = pictures;
    return c;
}

} // namespace corvala::gui
