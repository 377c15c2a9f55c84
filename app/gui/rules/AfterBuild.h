#pragma once

#include "app/builder/BuilderTypes.h"

namespace corvala::gui {

// What follows a build once its report is closed. Nothing follows a build that
// wrote no file, nor one the user did not ask to install or launch, nor a file
// for another system, which nothing here runs.
enum class AfterBuild {
    Nothing,
    InstallSaver, // copied to the user's savers, registered and made current
    StartProgram, // the self-installing program, started on its own
    OpenFile,     // handed to the desktop's program for the file: a show archive's, a video's
};

AfterBuild afterBuild(app::BuilderTypes::ShowKind kind, app::BuilderTypes::BuildStatus status, bool install);

} // namespace corvala::gui
