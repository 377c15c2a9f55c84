#include "app/gui/rules/AfterBuild.h"

namespace corvala::gui {

using app::BuilderTypes;

AfterBuild afterBuild(BuilderTypes::ShowKind kind, BuilderTypes::BuildStatus status, bool install)
{
    if (status == BuilderTypes::NotBuilt || !install) {
        return AfterBuild::Nothing;
    }
    switch (kind) {
    case BuilderTypes::ScreenSaver:
        return AfterBuild::InstallSaver;
    case BuilderTypes::SelfInstalling:
        return AfterBuild::StartProgram;
    case BuilderTypes::ArchiveMedia:
        break;
    }
    return AfterBuild::OpenArchive;
}

} // namespace corvala::gui
