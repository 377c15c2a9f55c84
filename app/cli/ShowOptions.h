#pragma once

#include "app/cli/CommandOptions.h"
#include "engine/compiler/AutoShowParams.h"

#include <optional>
#include <string>
#include <utility>

namespace corvala::cli {

// The show parameters every command that builds a show takes: a style, then the
// frame rate, margin, viewport and repetition on top of it, the stage size and the
// random seed.
struct ShowOptions {
    std::string style;
    std::optional<int> fps;
    std::optional<int> margin;
    std::optional<script::Rect> viewport;
    std::optional<int> repeat;
    std::optional<unsigned> seed;
    std::pair<int, int> stage{1024, 768};

    // Registers --style, --fps, --margin, --viewport, --repeat, --seed and
    // --stage (whose help names what the stage size means for the command).
    void addTo(CommandOptions& options, const std::string& stageHelp);
    // The parameters: the style's values, then the options given. False with a
    // one-line error when the style is unknown.
    bool makeParams(compiler::AutoShowParams& params, std::string& error) const;
    // Seeds the random choices when a seed was given.
    void applySeed() const;
};

} // namespace corvala::cli
