#pragma once

#include "base/Result.h"
#include "engine/compiler/AutoShowParams.h"

#include <string>

namespace corvala::cli {

// The styles a user has: the built-in ones and those in the user's styles folder,
// loaded once per run.
void ensureStylesLoaded();

// Applies a style, given by the name of a built-in or user style or by the path
// of a style file, to show parameters. The error names the nearest style and
// lists the known names (status Usage) when there is no such style, and says why
// (status NotCorvala) when a file is no style file.
base::Result<void> applyStyle(const std::string& nameOrPath, compiler::AutoShowParams& params);

// The name of the first style whose values params hold; empty when none does.
std::string matchingStyleName(const compiler::AutoShowParams::Info& info);

} // namespace corvala::cli
