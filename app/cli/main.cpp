// corvala-cli: what a user can do with Corvala without its window.

#include "app/cli/ArchiveInfoCommand.h"
#include "app/cli/ExportCommand.h"
#include "app/cli/PlayAudioCommand.h"
#include "app/cli/ProjectInfoCommand.h"
#include "app/cli/ProjectNewCommand.h"
#include "app/cli/RenderCommand.h"
#include "app/cli/SimulateCommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

const Command commands[] = {
    {"simulate", "compile and step a show without a display; prints JSON lines", corvala::cli::simulateCommand},
    {"render", "play a show of picture files offscreen and write its frames as PNG", corvala::cli::renderCommand},
    {"export", "build a stand-alone show (.cvm, .scr or .exe) from pictures and audio", corvala::cli::exportCommand},
    {"archive-info", "list what a show archive holds", corvala::cli::archiveInfoCommand},
    {"project-new", "make a project file from pictures, folders, style, background and audio",
     corvala::cli::projectNewCommand},
    {"project-info", "print what a project file holds", corvala::cli::projectInfoCommand},
    {"play-audio", "play sound files as one audio channel of a show", corvala::cli::playAudioCommand},
};

void printUsage(std::FILE* to)
{
    std::fprintf(to, "usage: corvala-cli COMMAND [options]\n\ncommands:\n");
    for (const Command& command : commands) {
        std::fprintf(to, "  %-12s %s\n", command.name, command.summary);
    }
    std::fprintf(to, "\n'corvala-cli COMMAND --help' lists a command's options.\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const Command& command : commands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "corvala-cli: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return 2;
}
