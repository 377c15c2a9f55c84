#pragma once

#include "engine/compiler/AutoShowParams.h"

namespace corvala::app {

// The show parameters a new project starts from, kept in the settings store under
// the settings whose default is the project's own value (SettingsTable.h).

// Replaces info's values by the stored ones, which are brought into their ranges;
// a value missing from the store is created with info's value.
void readRememberedShowParams(compiler::AutoShowParams::Info& info);
void writeRememberedShowParams(const compiler::AutoShowParams::Info& info);

} // namespace corvala::app
