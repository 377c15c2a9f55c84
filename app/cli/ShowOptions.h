#pragma once

#include "app/cli/CommandOptions.h"
#include "base/Result.h"
#include "engine/compiler/AutoShowParams.h"

#include <optional>
#include <string>
#include <utility>

namespace corvala::cli {

// The show parameters the commands that make or play a show take: a style, then
// the frame rate, margin, viewport and repetition on top of it, and the stage
// size; the picture quality and the random seed only where they mean something.
// Every value is kept only when given, so that a project's own values stay where
// no option overrides them.
struct ShowOptions {
    std::string style;
    std::optional<int> fps;
    std::optional<int> margin;
    std::optional<script::Rect> viewport;
    std::optional<int> repeat;
    std::optional<int> pictureQuality; // AutoShowTypes::ImageQualityType
    std::optional<unsigned> seed;
    std::optional<std::pair<int, int>> stage;

    // Registers --style, --fps, --margin, --viewport, --repeat and --stage (whose
    // help names what the stage size means for the command).
    void addTo(CommandOptions& options, const std::string& stageHelp);
    // --picture-quality fair|good|best: how pictures are drawn.
    void addPictureQualityTo(CommandOptions& options);
    // --seed N: the random choices of a show that is played here.
    void addSeedTo(CommandOptions& options);

    // The style's values, then the options given, on top of params.
    base::Result<void> applyTo(compiler::AutoShowParams& params) const;
    // The stage given, else the default (see DefaultStage).
    std::pair<int, int> stageSize() const;
    // Seeds the random choices when a seed was given.
    void applySeed() const;
};

} // namespace corvala::cli
