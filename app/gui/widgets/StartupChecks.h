#pragma once

#include "app/gui/widgets/UiPrompts.h"

#include <functional>

namespace corvala::gui {

// What start-up asks of the drawing and picture libraries, replaceable in tests.
struct StartupEnv {
    std::function<bool()> initializeRenderEngine;
    std::function<void*()> renderInterface;
    std::function<int()> videoModeCount;
    std::function<int()> initPictureLibrary; // 0 on success

    static StartupEnv real();
};

// Exit codes of a start-up that ends before the main window.
enum class StartupFailure { None = 0, NoInterface = 2, EngineFailed = 3, NoVideoModes = 4, PictureLibrary = 5 };

// The checks before any window: each failure shows its box and ends start-up.
// Nothing is written to the settings here, so a refused start leaves no trace.
StartupFailure runStartupChecks(const StartupEnv& env, UiPrompts& prompts);

} // namespace corvala::gui
