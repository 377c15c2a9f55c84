#pragma once

namespace corvala::gui {

// Whether the desktop's display mode lets the camera draw into a window; when it
// does not, only a full-screen run can show the show.
enum class DisplayMode { WindowedCompatible, FullScreenOnly };

// What the preview pane is doing. A show window run stops the pane first, and
// while it runs the main window takes no input, so the pane's state is all that
// matters here.
enum class PaneState { Idle, Previewing };

struct PreviewCommands {
    bool play = false;
    bool stop = false;
    bool runInWindow = false;
    bool runFullScreen = false;
    bool exportShow = false; // the same rule as a full-screen run

    bool operator==(const PreviewCommands&) const = default;
};

PreviewCommands previewCommands(DisplayMode display, int pictureCount, PaneState pane);

} // namespace corvala::gui
