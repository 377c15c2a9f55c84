// corvala-cli: what a user can do with Corvala without its window.

#include "app/cli/CommandLine.h"
#include "app/cli/ExitStatus.h"
#include "base/InterruptCleanup.h"
#include "base/PrintableText.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Ctrl+C or a SIGTERM during an export or a render removes the file being
    // written and ends the program by the same signal, so the destination stays
    // as it was and the caller sees the run was interrupted.
    corvala::base::installInterruptCleanup();
    // The commands report their own errors; this is the last resort for one that
    // slipped through, so that it is said in words instead of an abort.
    try {
        return corvala::cli::runCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvala-cli: %s\n", corvala::base::printableText(error.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "corvala-cli: an unexpected error ended the command\n");
    }
    return corvala::cli::toInt(corvala::cli::ExitStatus::Failed);
}
