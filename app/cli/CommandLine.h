#pragma once

#include "app/cli/Command.h"

#include <span>
#include <string>
#include <vector>

namespace corvala::cli {

// corvala-cli as a whole: the command table and the preamble every command shares.
// args are the words after the program's name; the result is the exit status.
//
//   corvala-cli                       the command list on standard error, status 2
//   corvala-cli -h | --help | help    the command list, status 0
//   corvala-cli help COMMAND          the command's help, as COMMAND --help
//   corvala-cli --version             the version, status 0
//   corvala-cli COMMAND [ARGS...]     the command; -h or --help anywhere before a
//                                     "--" prints its help instead
//
// An unknown command or option is refused with status 2 and the nearest known name.
int runCommandLine(const std::vector<std::string>& args);

// The commands, in the order the command list shows them.
std::span<const CommandEntry> commandTable();

// A command's options as its --help lists them: its own, then those every
// command takes.
void addOptions(Command& command, CommandOptions& options);

} // namespace corvala::cli
