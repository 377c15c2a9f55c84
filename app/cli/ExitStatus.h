#pragma once

namespace corvala::cli {

// What every command's exit status means. Scripts rely on the numbers: they are
// documented in every --help and in the README, and never change.
enum class ExitStatus : int {
    Success = 0,
    WithErrors = 1, // done, but some items were left out; each is named
    Usage = 2,      // a wrong command, option or value, or nothing to show
    NotCorvala = 3, // a file given as a Corvala file is none
    Failed = 4,     // nothing was done: a missing input, a refused output, a failed write
};

inline int toInt(ExitStatus status)
{
    return static_cast<int>(status);
}

// The exit statuses as --help lists them.
inline const char* exitStatusHelp()
{
    return "exit status: 0 success, 1 done with errors (each item named), 2 usage, 3 not a Corvala file,\n"
           "             4 failed (a missing input, an output refused or not written)\n";
}

} // namespace corvala::cli
