/*
 * Decides the follow-up to a finished build: nothing when no file was written or installing was
 * not asked for, otherwise the action the show-kind table gives that kind.
 */
#include "app/gui/rules/AfterBuild.h"

#include "app/builder/ShowKindTable.h"

namespace corvala::gui {

using app::BuilderTypes;

AfterBuild afterBuild(BuilderTypes::ShowKind kind, BuilderTypes::BuildStatus status, bool install)
{
    if (status == BuilderTypes::NotBuilt || !install) {
        return AfterBuild::Nothing;
    }
    switch (app::showKindRow(kind).followUp) {
    case app::KindFollowUp::InstallSaver:
        return AfterBuild::InstallSaver;
    case app::KindFollowUp::StartProgram:
        return AfterBuild::StartProgram;
    case app::KindFollowUp::OpenFile:
        return AfterBuild::OpenFile;
    case app::KindFollowUp::Nothing:
        break;
    }
    return AfterBuild::Nothing;
}

} // namespace corvala::gui
