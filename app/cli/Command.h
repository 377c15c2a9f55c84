#pragma once

#include "app/cli/CommandFailure.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/ExitStatus.h"
#include "base/Result.h"

#include <memory>
#include <string_view>

namespace corvala::cli {

// What a command ends with: the status of a run that went to its end (Success, or
// WithErrors when some items were left out, each named as it went), or the error
// that stopped it, which the command line reports (see CommandFailure).
using CommandResult = base::Result<ExitStatus>;

// One command of corvala-cli. The command line makes it, lets it register its
// options, parses the arguments into them and then runs it; help, --version and
// the refusal of a bad option are the command line's, the same for every command.
class Command {
public:
    virtual ~Command() = default;
    // Registers the options, bound to this command's own settings.
    virtual void addOptions(CommandOptions& options) = 0;
    // Does the work once the options are in.
    virtual CommandResult run() = 0;

    // From --quiet, which the command line gives every command: no progress and
    // no notes on standard error, only errors.
    void setQuiet(bool quiet) { m_quiet = quiet; }

protected:
    bool quiet() const { return m_quiet; }

private:
    bool m_quiet = false;
};

// A row of the command table.
struct CommandEntry {
    std::string_view name;
    std::string_view synopsis; // what follows the name in the usage line
    std::string_view summary;  // one line for the command list
    std::string_view about;    // a paragraph for the command's --help; may be empty
    std::string_view example;  // a command line or two that show it at work, ending every --help
    std::unique_ptr<Command> (*make)();
};

} // namespace corvala::cli
