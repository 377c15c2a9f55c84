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
#include "app/cli/ShowContentOptions.h"
#include "app/project/ProjectDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <strings.h>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;
using app::BuilderTypes;

struct ExportSettings {
    ShowContentOptions content;
    int quality = 75;
    std::optional<BuilderTypes::ShowKind> kind;
    bool allowExtraction = false;
    int threads = 0;
    std::string out;
    bool help = false;
};

CommandOptions makeOptions(ExportSettings& s)
{
    CommandOptions options;
    s.content.addTo(options, "the show's full-screen mode (default 1024x768)");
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
    if (!settings.content.show.makeParams(params, error)) {
        return fail(error);
    }
    const BuilderTypes::ShowKind kind = settleKind(settings);

    app::ExportProject project;
    // A single project file: the project is the show, as the authoring
    // application would export it.
    if (settings.content.inputs.size() == 1 &&
        ::strcasecmp(fs::path(settings.content.inputs[0]).extension().string().c_str(), ".cpj") == 0) {
        app::ProjectDoc doc;
        if (!doc.OnOpenDocument(settings.content.inputs[0], app::ProjectDoc::OpenWrites::Never)) {
            return fail(settings.content.inputs[0] + ": " + doc.getLastError());
        }
        project = exportProjectFrom(doc);
        return build(settings, project, kind);
    }
    project.params = params.getInfo();
    project.params.targetFsMode.Width = static_cast<std::uint32_t>(settings.content.show.stage.first);
    project.params.targetFsMode.Height = static_cast<std::uint32_t>(settings.content.show.stage.second);
    project.backgroundColour = static_cast<std::uint32_t>(settings.content.colour.value_or(0));
    project.backgroundImageType = settings.content.backgroundType();
    project.backgroundImageLayout = static_cast<std::uint32_t>(settings.content.layout);
    project.backgroundImagePath = settings.content.backgroundImage;
    project.images = collectPictureFiles(settings.content.inputs, settings.content.recursive);
    for (std::size_t i = 0; i < 2; ++i) {
        project.channels[i].items = settings.content.channels[i].items;
        project.channels[i].repeat = settings.content.channels[i].repeat != 0;
        project.channels[i].volume = settings.content.channels[i].volume;
        project.channels[i].balance = settings.content.channels[i].balance;
    }

    return build(settings, project, kind);
}

} // namespace corvala::cli
