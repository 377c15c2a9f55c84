/*
 * Builds the base::Error values that commands return, with the exit status as the code and, when
 * one file is at fault, that file as the path. It also turns such an error into the single line
 * the command line prints on standard error before it ends with that status.
 */
#include "app/cli/CommandFailure.h"

#include "app/cli/ShownText.h"

#include <cstdio>
#include <cstring>

namespace corvala::cli {

base::Error failure(ExitStatus status, std::string message)
{
    return base::Error{std::move(message), toInt(status), {}};
}

base::Error failureAt(ExitStatus status, std::string path, std::string message)
{
    return base::Error{std::move(message), toInt(status), std::move(path)};
}

base::Error cannotWrite(std::string path, int errnum)
{
    return failureAt(ExitStatus::Failed, std::move(path), std::string("cannot be written: ") + std::strerror(errnum));
}

base::Error nothingReadable(std::string message)
{
    return failure(ExitStatus::Failed, std::move(message));
}

std::string failureText(std::string_view command, const base::Error& error)
{
    std::string text = "corvala-cli";
    if (!command.empty()) {
        text += " ";
        text += command;
    }
    text += ": ";
    // failure leaves the path empty, so this part is left out. With command export and path a.scr
    // the line starts "corvala-cli export: a.scr: ", and without a path it starts "corvala-cli
    // export: ".
    if (!error.path.empty()) {
        text += shown(error.path) + ": ";
    }
    return text + shownLines(error.message);
}

int reportFailure(std::string_view command, const base::Error& error)
{
    std::fprintf(stderr, "%s\n", failureText(command, error).c_str());
    return error.code;
}

} // namespace corvala::cli
