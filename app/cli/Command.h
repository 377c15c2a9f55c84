#pragma once

#include "app/cli/CommandOptions.h"

#include <memory>
#include <string_view>

namespace corvala::cli {

// One command of corvala-cli. The command line makes it, lets it register its
// options, parses the arguments into them and then runs it; help, --version and
// the refusal of a bad option are the command line's, the same for every command.
class Command {
public:
    virtual ~Command() = default;
    // Registers the options, bound to this command's own settings.
    virtual void addOptions(CommandOptions& options) = 0;
    // Does the work once the options are in; the exit status (see ExitStatus).
    virtual int run() = 0;
};

// A row of the command table.
struct CommandEntry {
    std::string_view name;
    std::string_view synopsis; // what follows the name in the usage line
    std::string_view summary;  // one line for the command list
    std::string_view about;    // a paragraph for the command's --help; may be empty
    std::unique_ptr<Command> (*make)();
};

} // namespace corvala::cli
