// export: pictures, audio and show options in, one show file out.
//
// The options become an export project; the shared build procedure writes the
// file (atomically) and its report lines are printed in build order, one a line:
// comment, file name and path separated by tabs, then the report's headline and
// the status.

#include "app/cli/ExportCommand.h"

#include "app/builder/ShowBuilder.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/ProjectExport.h"
#include "app/project/ProjectDoc.h"
#include "app/cli/ShowOptions.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;
using app::BuilderTypes;

struct ChannelOptions {
    std::vector<archive::CvmAudioItem> items;
    int repeat = 0;
    int volume = 0;
    int balance = 0;
};

struct ExportSettings {
    std::vector<std::string> inputs;
    bool recursive = false;
    ShowOptions show;
    std::optional<unsigned long> colour;
    std::string backgroundImage;
    bool wallpaper = false;
    int layout = 0;
    ChannelOptions channels[2];
    int quality = 75;
    std::optional<BuilderTypes::ShowKind> kind;
    bool allowExtraction = false;
    int threads = 0;
    std::string out;
    bool help = false;
};

// Every format the full picture path reads.
bool isExportablePicture(const fs::path& path)
{
    static const char* const extensions[] = {".jpg",  ".jpeg", ".jpe",  ".png",  ".gif", ".tif",
                                             ".tiff", ".bmp",  ".webp", ".heic", ".heif"};
    const std::string ext = path.extension().string();
    return std::any_of(std::begin(extensions), std::end(extensions),
                       [&ext](const char* e) { return ::strcasecmp(ext.c_str(), e) == 0; });
}

void addChannelOptions(CommandOptions& options, ChannelOptions& c, const std::string& n)
{
    options.add("--audio" + n, "FILE|delay:SECONDS", "an item of audio channel " + n + " (repeatable)",
                [&c](const std::string& v, std::string& e) {
                    if (v.rfind("delay:", 0) == 0) {
                        const auto seconds = CommandOptions::parseInteger(v.substr(6));
                        if (!seconds || *seconds < 0 || *seconds > 86400) {
                            e = "a delay is delay:SECONDS, 0 to 86400";
                            return false;
                        }
                        c.items.push_back({true, static_cast<int>(*seconds), {}});
                    } else {
                        c.items.push_back({false, 0, v});
                    }
                    return true;
                });
    options.add("--audio" + n + "-repeat", "0|1", "whether channel " + n + " starts over",
                CommandOptions::intInRange(c.repeat, 0, 1));
    options.add("--audio" + n + "-volume", "N", "channel " + n + " volume in hundredths of a dB, -10000 to 0",
                CommandOptions::intInRange(c.volume, -10000, 0));
    options.add("--audio" + n + "-balance", "N", "channel " + n + " balance, -10000 (left) to 10000 (right)",
                CommandOptions::intInRange(c.balance, -10000, 10000));
}

CommandOptions makeOptions(ExportSettings& s)
{
    CommandOptions options;
    options.setPositional("PICTURE|FOLDER...", [&s](const std::string& v, std::string&) {
        s.inputs.push_back(v);
        return true;
    });
    options.addFlag("--recursive", "include the pictures of subfolders", [&s] { s.recursive = true; });
    s.show.addTo(options, "the show's full-screen mode (default 1024x768)");
    options.add("--background-color", "RRGGBB", "stage background colour (default black)",
                CommandOptions::colour(s.colour));
    options.add("--background-image", "FILE", "a picture behind the show", [&s](const std::string& v, std::string&) {
        s.backgroundImage = v;
        return true;
    });
    options.addFlag("--background-wallpaper", "the playing desktop's wallpaper behind the show",
                    [&s] { s.wallpaper = true; });
    options.add("--layout", "center|stretch|tile", "how the background picture fills the screen",
                [&s](const std::string& v, std::string& e) {
                    static const char* const names[] = {"center", "stretch", "tile"};
                    for (int i = 0; i < 3; ++i) {
                        if (v == names[i]) {
                            s.layout = i;
                            return true;
                        }
                    }
                    e = "expected center, stretch or tile";
                    return false;
                });
    addChannelOptions(options, s.channels[0], "1");
    addChannelOptions(options, s.channels[1], "2");
    options.add("--quality", "N", "JPEG quality, 10 to 95 (default 75)", CommandOptions::intInRange(s.quality, 10, 95));
    options.add("--kind", "cvm|scr|exe", "the kind of show file (default: after --out, else cvm)",
                [&s](const std::string& v, std::string& e) {
                    static const char* const names[] = {"cvm", "scr", "exe"};
                    for (int i = 0; i < 3; ++i) {
                        if (v == names[i]) {
                            s.kind = static_cast<BuilderTypes::ShowKind>(i);
                            return true;
                        }
                    }
                    e = "expected cvm, scr or exe";
                    return false;
                });
    options.addFlag("--allow-extraction", "let players extract the content", [&s] { s.allowExtraction = true; });
    options.add("--threads", "N", "pictures encoded at once (default: one per core)",
                CommandOptions::intInRange(s.threads, 1, 64));
    options.add("--out", "FILE", "the show file to write", [&s](const std::string& v, std::string&) {
        s.out = v;
        return true;
    });
    options.addFlag("--help", "this list", [&s] { s.help = true; });
    return options;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "corvala-cli export: %s\n", message.c_str());
    return 2;
}

// The kind follows the file's extension unless given; a given kind puts its own
// extension on the file.
BuilderTypes::ShowKind settleKind(ExportSettings& s)
{
    fs::path out(s.out);
    const std::string ext = out.extension().string();
    if (!s.kind) {
        if (::strcasecmp(ext.c_str(), ".scr") == 0) {
            return BuilderTypes::ScreenSaver;
        }
        return ::strcasecmp(ext.c_str(), ".exe") == 0 ? BuilderTypes::SelfInstalling : BuilderTypes::ArchiveMedia;
    }
    if (::strcasecmp(ext.c_str(), BuilderTypes::extension(*s.kind)) != 0) {
        out.replace_extension(BuilderTypes::extension(*s.kind));
        s.out = out.string();
    }
    return *s.kind;
}

// Builds the show file and prints the report; the exit status is the build's.
int build(const ExportSettings& settings, const app::ExportProject& project, BuilderTypes::ShowKind kind)
{
    const auto result = app::ShowBuilder::exportShow(settings.out, project, kind, settings.quality,
                                                     settings.allowExtraction, settings.threads);
    for (const BuilderTypes::BuildRecordType& line : result.lines) {
        std::printf("%s\t%s\t%s\n", BuilderTypes::comment(line.kind),
                    line.fileName.empty() ? "(delay)" : line.fileName.c_str(), line.filePath.c_str());
    }
    if (!result.message.empty()) {
        std::fprintf(stderr, "corvala-cli export: %s\n", result.message.c_str());
    }
    std::printf("%s\nstatus %d\n",
                BuilderTypes::statusText(fs::path(settings.out).filename().string(), result.status).c_str(),
                static_cast<int>(result.status));
    return static_cast<int>(result.status);
}

} // namespace

int exportCommand(const std::vector<std::string>& args)
{
    ExportSettings settings;
    const CommandOptions options = makeOptions(settings);
    std::string error;
    if (!options.parse(args, error)) {
        return fail(error);
    }
    if (settings.help) {
        std::fputs(options.usage("export").c_str(), stdout);
        return 0;
    }
    if (settings.out.empty()) {
        return fail("--out FILE is required");
    }
    compiler::AutoShowParams params;
    if (!settings.show.makeParams(params, error)) {
        return fail(error);
    }
    const BuilderTypes::ShowKind kind = settleKind(settings);

    app::ExportProject project;
    // A single project file: the project is the show, as the authoring
    // application would export it.
    if (settings.inputs.size() == 1 && ::strcasecmp(fs::path(settings.inputs[0]).extension().string().c_str(), ".cpj") == 0) {
        app::ProjectDoc doc;
        if (!doc.OnOpenDocument(settings.inputs[0])) {
            return fail(settings.inputs[0] + ": " + doc.getLastError());
        }
        project = exportProjectFrom(doc);
        return build(settings, project, kind);
    }
    project.params = params.getInfo();
    project.params.targetFsMode.Width = static_cast<std::uint32_t>(settings.show.stage.first);
    project.params.targetFsMode.Height = static_cast<std::uint32_t>(settings.show.stage.second);
    project.backgroundColour = static_cast<std::uint32_t>(settings.colour.value_or(0));
    project.backgroundImageType = settings.backgroundImage.empty() ? (settings.wallpaper ? 1 : 0) : 2;
    project.backgroundImageLayout = static_cast<std::uint32_t>(settings.layout);
    project.backgroundImagePath = settings.backgroundImage;
    project.images = collectPictureFiles(settings.inputs, settings.recursive, isExportablePicture);
    for (std::size_t i = 0; i < 2; ++i) {
        project.channels[i].items = settings.channels[i].items;
        project.channels[i].repeat = settings.channels[i].repeat != 0;
        project.channels[i].volume = settings.channels[i].volume;
        project.channels[i].balance = settings.channels[i].balance;
    }

    return build(settings, project, kind);
}

} // namespace corvala::cli
