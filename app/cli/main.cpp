// corvala-cli: what a user can do with Corvala without its window.

#include "app/cli/CommandLine.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return corvala::cli::runCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
