#pragma once

#include "app/cli/ExitStatus.h"
#include "base/Result.h"

#include <string>
#include <string_view>

namespace corvala::cli {

// How every command fails. A command returns the error that stopped it, with the
// exit status as its code and, when the fault lies with one file, that file as its
// path; the command line alone prints it, in one shape:
//
//   corvala-cli COMMAND: PATH: what went wrong
//
// and ends with the status. Messages say what went wrong without naming the path
// again, so the same fault reads the same in every command.
base::Error failure(ExitStatus status, std::string message);
base::Error failureAt(ExitStatus status, std::string path, std::string message);

// An output that cannot be written, with the system's reason (strerror).
base::Error cannotWrite(std::string path, int errnum);

// What a command says when it was given inputs and none of them held a
// readable picture: the same status (Failed, nothing was written) everywhere.
base::Error nothingReadable(std::string message);

// The line the command line prints for error; the exit status to end with.
std::string failureText(std::string_view command, const base::Error& error);
int reportFailure(std::string_view command, const base::Error& error);

} // namespace corvala::cli
