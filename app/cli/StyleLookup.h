#pragma once

#include "engine/compiler/AutoShowParams.h"

#include <string>

namespace corvala::cli {

// Applies a style, given by the name of a built-in or user style or by the path
// of a style file, to show parameters. False with a one-line error when there is
// no such style; the error lists the known names.
bool applyStyle(const std::string& nameOrPath, compiler::AutoShowParams& params, std::string& error);

} // namespace corvala::cli
