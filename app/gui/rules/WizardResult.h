#pragma once

#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/rules/BackgroundApply.h"
#include "app/project/ProjectFolder.h"
#include "app/styles/ShowStylesDb.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// What the project wizard's pages hold when Finish is pressed. A page the user
// never saw holds nothing and leaves its part of the project alone.
struct WizardResult {
    std::optional<std::vector<app::ProjectFolder>> folders;
    std::optional<QStringList> imageFiles;
    std::optional<BackgroundSettings> background;
    std::optional<AudioChannelState> channel1;
    std::optional<AudioChannelState> channel2;
    // The chosen style (not owned); null when none was selected.
    const app::ShowStylesDb::StylesIfc* style = nullptr;

    // In the pages' order: the folder list replaces the project's, the files
    // become records (a path the project holds is skipped), the background, the
    // two channels (levels and repeat, then items), and the style's values.
    void apply(app::ProjectDoc& doc) const;
};

} // namespace corvala::gui
