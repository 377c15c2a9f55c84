// The command table and the preamble every command goes through: help in all its
// spellings, the version, unknown commands and options refused with the nearest
// known name, and the exit statuses of ExitStatus.

#include "app/cli/CommandLine.h"

#include "app/cli/ArchiveInfoCommand.h"
#include "app/cli/Command.h"
#include "app/cli/ExitStatus.h"
#include "app/cli/ExportCommand.h"
#include "app/cli/LibraryMessages.h"
#include "app/cli/NearestName.h"
#include "app/cli/PlayAudioCommand.h"
#include "app/cli/ProjectInfoCommand.h"
#include "app/cli/ProjectNewCommand.h"
#include "app/cli/RenderCommand.h"
#include "app/cli/ShownText.h"
#include "app/cli/SimulateCommand.h"
#include "app/cli/StylesCommand.h"

#include "base/ProductVersion.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace corvala::cli {

namespace {

// The rows are in command-list order, and the list, findCommand and unknownCommand all walk this
// array. A second synopsis or example line is indented so that it lines up under "usage:
// corvala-cli" or the two-space indent of "example:".
const CommandEntry commands[] = {
    {"export", "PICTURE|FOLDER... --out FILE [options]\n       corvala-cli export PROJECT.cpj --out FILE [options]",
     "build a show archive (.cvm), screen saver (.scr) or self-installing screen saver (.run, .exe)",
     "Builds a stand-alone show from pictures and folders, or from a project file (whose\n"
     "settings the show and background options then override). One report line per item\n"
     "goes to standard output as it is built, progress to standard error. The kind follows\n"
     "--out's extension; a name without one gets the extension of --kind, and a name with\n"
     "another kind's extension (.mp4, .jpg, .cpj) is refused. --target windows makes .scr and\n"
     "the self-installing .exe for Windows PCs (default: linux, whose self-installing kind is\n"
     ".run; .exe names it too, as it did before). An existing output is replaced only when\n"
     "it is a show file (or with --force); the old file stays when the build fails.",
     "corvala-cli export ~/Pictures/Holiday --style Morpher --audio1 song.ogg --out Holiday.scr\n"
     "  corvala-cli export Holiday.cpj --target windows --out Holiday.exe\n"
     "  corvala-cli export Holiday.cpj --out Holiday.cvm",
     makeExportCommand},
    {"project-new", "PICTURE|FOLDER... --out FILE.cpj [options]",
     "make a project file from pictures, folders, style, background and audio",
     "Makes a project file, as the authoring application saves one, from the inputs export\n"
     "takes. A folder becomes a project folder: its pictures come in name order, numbers\n"
     "counted as numbers (p2 before p10). The older form 'project-new OUT.cpj PICTURES...'\n"
     "still works.",
     "corvala-cli project-new ~/Pictures/Holiday --style Shuffle --out Holiday.cpj", makeProjectNewCommand},
    {"project-info", "PROJECT.cpj [--json]", "print what a project file holds", "",
     "corvala-cli project-info Holiday.cpj --json", makeProjectInfoCommand},
    {"archive-info", "FILE [--json]", "list what a show archive or screen saver holds", "",
     "corvala-cli archive-info Holiday.scr", makeArchiveInfoCommand},
    {"styles", "[--json]", "list the built-in and user styles with their descriptions",
     "User styles are the style files of $XDG_DATA_HOME/Corvala/styles.", "corvala-cli styles | cut -f1",
     makeStylesCommand},
    {"render", "PICTURE|FOLDER...|PROJECT.cpj --out DIR|VIDEO [options]",
     "play a show offscreen and write its frames as PNG files, or a video file",
     "Plays the show as a player at full speed would and writes every Nth frame as a PNG\n"
     "file into DIR, or, given a file name ending in .mp4, .webm or .mkv, every frame and\n"
     "the two audio channels as a video. A project brings its pictures, style, background\n"
     "colour and audio; the options given override them.",
     "corvala-cli render ~/Pictures/Holiday --seconds 5 --every 25 --out frames\n"
     "  corvala-cli render Holiday.cpj --out Holiday.mp4",
     makeRenderCommand},
    {"simulate", "--picture WxH... --frames N [options]",
     "compile and step a show without a display; prints JSON lines", "",
     "corvala-cli simulate --style Morpher --picture 800x600 --picture 600x800 --frames 100", makeSimulateCommand},
    {"play-audio", "FILE... [options]", "play sound files as one audio channel of a show",
     "Plays the files one after the other, with the pauses, repeat, volume and balance\n"
     "of a show's audio channel. The output is GStreamer's automatic one, or the element\n"
     "that CORVALA_AUDIO_SINK names (fakesink plays silently).",
     "corvala-cli play-audio intro.ogg theme.ogg --delay 1.5 --seconds 30", makePlayAudioCommand},
};

// The name must match exactly, case included. The result is nullptr when no row has the name, and
// callers turn that into a usage error with a suggestion.
const CommandEntry* findCommand(const std::string& name)
{
    for (const CommandEntry& entry : commands) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The list goes to standard output when help was asked for and to standard error when no arguments
// were given, so the same text serves both cases.
void printCommandList(std::FILE* to)
{
    std::fputs("usage: corvala-cli COMMAND [options] [arguments]\n"
               "       corvala-cli help COMMAND | --help | --version\n\ncommands:\n",
               to);
    for (const CommandEntry& entry : commands) {
        // The name is padded to 14 columns so the summaries line up. The summary is printed by
        // length because a string_view need not end in a null.
        std::fprintf(to, "  %-14s%.*s\n", std::string(entry.name).c_str(), static_cast<int>(entry.summary.size()),
                     entry.summary.data());
    }
    std::fputs("\n'corvala-cli COMMAND --help' or 'corvala-cli help COMMAND' lists a command's options.\n"
               "An option takes its value as '--name VALUE' or '--name=VALUE'; '--' ends the options.\n\n",
               to);
    std::fputs(exitStatusHelp(), to);
}

void printCommandHelp(const CommandEntry& entry, const CommandOptions& options)
{
    std::printf("usage: corvala-cli %s %s\n\n", std::string(entry.name).c_str(), std::string(entry.synopsis).c_str());
    std::string summary(entry.summary);
    // Summaries are lower case for the command list. The help capitalises the first letter and
    // adds a full stop, so "list the built-in..." becomes "List the built-in...".
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    std::printf("%s.\n", summary.c_str());
    if (!entry.about.empty()) {
        std::printf("\n%s\n", std::string(entry.about).c_str());
    }
    // options.help() already begins with the "-h, --help" line. The exit statuses and the example
    // end every command's help.
    std::printf("\noptions:\n%s\n%s\nexample:\n  %s\n", options.help().c_str(), exitStatusHelp(),
                std::string(entry.example).c_str());
}

// This is for faults found before any command is chosen. The message carries no command name, a
// pointer to the command list follows it, and the status is Usage.
int usageError(const std::string& message)
{
    printError({}, message);
    std::fputs("('corvala-cli --help' lists the commands)\n", stderr);
    return toInt(ExitStatus::Usage);
}

std::string unknownCommand(const std::string& name)
{
    std::vector<std::string> names;
    for (const CommandEntry& entry : commands) {
        names.emplace_back(entry.name);
    }
    // nearestName may return empty, in which case the message offers no suggestion.
    const std::string nearest = nearestName(name, names);
    return "unknown command '" + name + "'" + (nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?");
}

// The command's help; the options are registered only to be listed.
int commandHelp(const CommandEntry& entry)
{
    // The command is made only so its options can be registered and listed. It is never run, and
    // routeLibraryMessages is not called on this path.
    const std::unique_ptr<Command> command = entry.make();
    CommandOptions options;
    addOptions(*command, options);
    printCommandHelp(entry, options);
    return toInt(ExitStatus::Success);
}

int runCommand(const CommandEntry& entry, const std::vector<std::string>& args)
{
    // Help wins over everything before a "--". So "render --bogus --help" prints the help instead
    // of refusing --bogus.
    if (CommandOptions::asksForHelp(args)) {
        return commandHelp(entry);
    }
    // routeLibraryMessages is called only on the path that goes on to run the command.
    routeLibraryMessages(entry.name);
    const std::unique_ptr<Command> command = entry.make();
    CommandOptions options;
    addOptions(*command, options);
    std::string error;
    // A parse error is printed with the command's name and ends with Usage, and the command never
    // runs. Handlers for the words before the bad one have already set its settings.
    if (!options.parse(args, error)) {
        printError(entry.name, error);
        return toInt(ExitStatus::Usage);
    }
    const CommandResult result = command->run();
    // A run that reached its end turns its ExitStatus into an int. An error goes to reportFailure,
    // which returns the error's code, the status the command chose.
    return result ? toInt(result.value()) : reportFailure(entry.name, result.error());
}

// The order of checks matters. The help forms and --version come before "help COMMAND", and a
// leading dash is refused before the table lookup, so "--foo" is not reported as an unknown
// command.
int dispatch(const std::vector<std::string>& args)
{
    if (args.empty()) {
        printCommandList(stderr);
        return toInt(ExitStatus::Usage);
    }
    const std::string& first = args[0];
    // A bare "help" prints the list. "help" followed by more words falls through to the case
    // below, so args[1] exists there.
    if (first == "-h" || first == "--help" || (first == "help" && args.size() == 1)) {
        printCommandList(stdout);
        return toInt(ExitStatus::Success);
    }
    if (first == "--version") {
        std::fputs(base::versionText("corvala-cli").c_str(), stdout);
        return toInt(ExitStatus::Success);
    }
    if (first == "help") {
        const CommandEntry* entry = findCommand(args[1]);
        // "help render extra" finds render but is refused because help takes one command. An
        // unknown name is reported first.
        if (entry == nullptr || args.size() > 2) {
            return usageError(entry == nullptr ? unknownCommand(args[1]) : "help takes one command");
        }
        return commandHelp(*entry);
    }
    // A lone "-" is not treated as an option. It is looked up as a command name and refused as
    // unknown.
    if (first.size() > 1 && first[0] == '-') {
        return usageError("unknown option " + first + "; a command comes first");
    }
    const CommandEntry* entry = findCommand(first);
    if (entry == nullptr) {
        return usageError(unknownCommand(first));
    }
    // The command sees only the words after its name.
    return runCommand(*entry, std::vector<std::string>(args.begin() + 1, args.end()));
}

} // namespace

std::span<const CommandEntry> commandTable()
{
    return commands;
}

// The command's own options come first and --quiet last, the order help lists them in. The lambda
// holds command by reference, so the command must outlive parsing; both callers keep it alive
// through the whole call.
void addOptions(Command& command, CommandOptions& options)
{
    command.addOptions(options);
    options.addFlag("--quiet", "no progress or notes on standard error, only errors", [&command] {
        command.setQuiet(true);
        setNotesShown(false);
    });
}

int runCommandLine(const std::vector<std::string>& args)
{
    const int status = dispatch(args);
    // What a command printed is its result: a full disk or a closed pipe that
    // swallowed it is a failure, not a success with nothing to show.
    errno = 0;
    // errno is cleared beforehand so that a stale value is not reported. When the stream failed
    // without setting errno, EIO is reported instead.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno != 0 ? errno : EIO;
        std::clearerr(stdout);
        reportFailure({}, failureAt(ExitStatus::Failed, "standard output",
                                    std::string("cannot be written: ") + std::strerror(error)));
        // A run that ended in Success or WithErrors becomes Failed, because its output was lost.
        // Any other status is kept as it was.
        return status == toInt(ExitStatus::Success) || status == toInt(ExitStatus::WithErrors)
                   ? toInt(ExitStatus::Failed)
                   : status;
    }
    return status;
}

} // namespace corvala::cli
