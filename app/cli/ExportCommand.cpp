// export: pictures, audio and show options in, one show file out.
//
// In order: the arguments are checked (every input must exist, options that do
// not apply to a project are refused), the export project is made (from the
// project file, or from the pictures with a new project's defaults), the options
// given override it, the output is checked (never an input, never a file of
// another kind without --force), and the shared build procedure writes the file
// atomically. Its report lines are printed as each item is done, one a line:
// comment, file name and path separated by tabs; progress goes to standard error.
// The headline and the exit status close the report.

#include "app/cli/ExportCommand.h"

#include "app/builder/ShowBuilder.h"
#include "app/builder/ShowKindTable.h"
#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/OutputCheck.h"
#include "app/cli/OutputNames.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/PictureProblem.h"
#include "app/cli/ProgressReporter.h"
#include "app/cli/ProjectInput.h"
#include "app/cli/ShowContentOptions.h"
#include "app/cli/ShownText.h"
#include "app/project/ProjectParams.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvala::cli {

namespace {

// The words of --kind for show files, in the order of the kinds' codes; a word
// two systems share is given once.
std::vector<std::string> kindWords()
{
    std::vector<std::string> words;
    for (const app::ShowKindRow& row : app::showKinds) {
        if (!row.video() && std::find(words.begin(), words.end(), row.word) == words.end()) {
            words.emplace_back(row.word);
        }
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, const char* between, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i == 0 ? "" : (i + 1 == words.size() ? last : between)) + words[i];
    }
    return text;
}

namespace fs = std::filesystem;
using app::BuilderTypes;

// A --kind word that this target has no kind for: a video names render, a kind
// of the other system names its target.
base::Error kindRefused(const std::string& word, app::ShowSystem system)
{
    for (const app::ShowKindRow& row : app::showKinds) {
        if (word != row.word) {
            continue;
        }
        if (row.video()) {
            return failure(ExitStatus::Usage, "--kind " + word +
                                                  ": a video is written by 'corvala-cli render ... --out FILE" +
                                                  row.extension + "'");
        }
        return failure(ExitStatus::Usage, "--kind " + word + " is for --target " + app::systemWord(row.system) +
                                              ", not for --target " + app::systemWord(system));
    }
    return failure(ExitStatus::Usage, "--kind " + word + ": expected " + joined(kindWords(), ", ", " or "));
}

// The name column of a report line: a delay and a sound entry without a file
// name have none of their own.
std::string lineName(const BuilderTypes::BuildRecordType& line)
{
    if (line.item == BuilderTypes::DelayItem) {
        return "(delay)";
    }
    return line.fileName.empty() ? "(no file name)" : shown(line.fileName);
}

// The builder's headline, told the way a terminal shows the report: the lines
// that name what went wrong came before it, not below.
std::string headline(const std::string& name, BuilderTypes::BuildStatus status)
{
    if (status == BuilderTypes::BuiltWithErrors) {
        return name + " built with errors: the lines above name what was left out.";
    }
    return BuilderTypes::statusText(name, status);
}

class ExportCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override;
    CommandResult run() override;

private:
    app::ExportProject projectFromPictures() const;
    base::Result<void> applyOptions(app::ExportProject& project, bool fromProjectFile) const;
    std::vector<std::string> inputsOf(const app::ExportProject& project) const;
    CommandResult build(const app::ExportProject& project, BuilderTypes::ShowKind kind) const;

    ShowContentOptions m_content;
    int m_quality = 75;
    std::string m_kind;
    std::optional<int> m_target;
    bool m_allowExtraction = false;
    bool m_allowEmpty = false;
    bool m_force = false;
    int m_threads = 0;
    std::string m_out;
};

void ExportCommand::addOptions(CommandOptions& options)
{
    options.add("--out", "FILE", "the show file to write", [this](const std::string& v, std::string&) {
        m_out = v;
        return true;
    });
    options.add("--target", "linux|windows", "whom the screen saver is for (default: linux)",
                CommandOptions::oneOf(m_target, {"linux", "windows"}));
    options.add("--kind", joined(kindWords(), "|", "|"),
                "the kind of show file (default: after --out's extension, else cvm)",
                [this](const std::string& v, std::string& error) {
                    // A video's word is known, so that the refusal can name render.
                    const bool known = std::any_of(app::showKinds.begin(), app::showKinds.end(),
                                                   [&v](const app::ShowKindRow& row) { return v == row.word; });
                    if (!known) {
                        error = "expected " + joined(kindWords(), ", ", " or ");
                        return false;
                    }
                    m_kind = v;
                    return true;
                });
    m_content.addTo(options, "the show's full-screen size (default: this display's, else 1920x1080)");
    options.setPositional("PICTURE|FOLDER...|PROJECT.cpj", [this](const std::string& v, std::string&) {
        m_content.inputs.push_back(v);
        return true;
    });
    options.add("--quality", "N", "JPEG quality of the pictures, 10 to 95 (default 75)",
                CommandOptions::intInRange(m_quality, 10, 95));
    options.addFlag("--allow-extraction", "let players extract the content", [this] { m_allowExtraction = true; });
    options.addFlag("--allow-empty", "build a show without pictures all the same", [this] { m_allowEmpty = true; });
    options.addFlag("--force", "replace an existing output even when it is no show file", [this] { m_force = true; });
    options.add("--threads", "N", "pictures encoded at once (default: one per core)",
                CommandOptions::intInRange(m_threads, 1, 64));
}

// A new project's defaults, with the pictures in the order given.
app::ExportProject ExportCommand::projectFromPictures() const
{
    app::ExportProject project;
    project.params = compiler::AutoShowParams().getInfo();
    const app::ProjectParams::Channel defaults;
    for (app::ExportProject::Channel& channel : project.channels) {
        channel.repeat = defaults.repeat;
        channel.volume = defaults.volume;
        channel.balance = defaults.balance;
    }
    project.images = collectPictureFiles(m_content.inputs, m_content.recursive, "export");
    return project;
}

base::Result<void> ExportCommand::applyOptions(app::ExportProject& project, bool fromProjectFile) const
{
    compiler::AutoShowParams params;
    params.setInfo(project.params);
    if (auto applied = m_content.show.applyTo(params); !applied) {
        return applied;
    }
    project.params = params.getInfo();
    // A project keeps its own full-screen size unless one is given.
    if (m_content.show.stage || !fromProjectFile) {
        const auto [width, height] = m_content.show.stageSize();
        project.params.targetFsMode.Width = static_cast<std::uint32_t>(width);
        project.params.targetFsMode.Height = static_cast<std::uint32_t>(height);
    }
    m_content.applyTo(project);
    return {};
}

// Every file the build reads, for the output check.
std::vector<std::string> ExportCommand::inputsOf(const app::ExportProject& project) const
{
    std::vector<std::string> inputs = m_content.inputs;
    inputs.insert(inputs.end(), project.images.begin(), project.images.end());
    if (project.backgroundImageType == 2) {
        inputs.push_back(project.backgroundImagePath);
    }
    for (const app::ExportProject::Channel& channel : project.channels) {
        for (const archive::CvmAudioItem& item : channel.items) {
            if (!item.isDelay) {
                inputs.push_back(item.path);
            }
        }
    }
    if (!m_content.show.style.empty()) {
        inputs.push_back(m_content.show.style); // a style file, when it is one
    }
    return inputs;
}

// Builds the show file and prints the report: a line per item as it is done,
// then the headline and the status, which scripts read. A picture that could not
// be read is also named on standard error with the reason, which the report
// line's fixed comment cannot give.
CommandResult ExportCommand::build(const app::ExportProject& project, BuilderTypes::ShowKind kind) const
{
    ProgressReporter progress("export", "items", ProgressReporter::styleForStandardError(quiet()));
    const auto result = app::ShowBuilder::exportShow(
        m_out, project, kind, m_quality, m_allowExtraction, m_threads,
        [&progress](int done, int total) { progress.update(done, total); },
        [&progress](const BuilderTypes::BuildRecordType& line) {
            progress.makeRoomForOutput();
            std::printf("%s\t%s\t%s\n", BuilderTypes::comment(line.kind), lineName(line).c_str(),
                        shown(line.filePath).c_str());
            std::fflush(stdout);
            if (line.item == BuilderTypes::PictureItem &&
                (line.kind == BuilderTypes::ResultNotAnImage || line.kind == BuilderTypes::ResultUnreadable)) {
                printError("export", "left out " + line.filePath + ": " + whyUnreadable(line.filePath));
            }
        });
    progress.finish();
    const ExitStatus status = result.status == BuilderTypes::Built             ? ExitStatus::Success
                              : result.status == BuilderTypes::BuiltWithErrors ? ExitStatus::WithErrors
                                                                               : ExitStatus::Failed;
    std::printf("%s\nstatus %d\n", headline(shown(fs::path(m_out).filename().string()), result.status).c_str(),
                toInt(status));
    if (status == ExitStatus::Failed) {
        return failure(status, result.message.empty() ? "the show was not built" : result.message);
    }
    if (!result.message.empty()) {
        printError("export", result.message);
    }
    return status;
}

CommandResult ExportCommand::run()
{
    if (m_out.empty()) {
        return failure(ExitStatus::Usage, "--out FILE is needed");
    }
    const app::ShowSystem system = m_target.value_or(0) == 1 ? app::ShowSystem::Windows : app::ShowSystem::Linux;
    std::optional<BuilderTypes::ShowKind> kind;
    if (!m_kind.empty()) {
        kind = app::showKindOfWord(m_kind, system);
        if (!kind) {
            return kindRefused(m_kind, system);
        }
    }
    const auto target = exportTarget(m_out, kind, system);
    if (!target) {
        return target.error();
    }
    m_out = target.value().path;
    if (auto valid = m_content.validate(); !valid) {
        return valid.error();
    }
    const auto projectInput = isProjectInput(m_content.inputs);
    if (!projectInput) {
        return projectInput.error();
    }
    const bool fromProjectFile = projectInput.value();
    if (fromProjectFile && m_content.recursive) {
        return failure(ExitStatus::Usage, "--recursive applies to folders, not to a project");
    }
    if (fromProjectFile && m_content.addsAudio()) {
        return failure(ExitStatus::Usage, "--audio1 and --audio2 do not apply to a project; it has its own channels");
    }
    std::vector<std::string> named = m_content.inputs;
    const std::vector<std::string> files = m_content.namedFiles();
    named.insert(named.end(), files.begin(), files.end());
    if (auto present = requireExisting(named); !present) {
        return present.error();
    }

    app::ExportProject project;
    if (fromProjectFile) {
        auto read = readProjectShow(m_content.inputs[0]);
        if (!read) {
            return read.error();
        }
        project = std::move(read.value());
    } else {
        project = projectFromPictures();
    }
    if (auto applied = applyOptions(project, fromProjectFile); !applied) {
        return applied.error();
    }
    if (project.images.empty() && !m_allowEmpty) {
        const char* allow = " (--allow-empty builds an empty show all the same)";
        if (m_content.inputs.empty()) {
            return failure(ExitStatus::Usage, std::string("no pictures given") + allow);
        }
        return nothingReadable(std::string(fromProjectFile ? "the project has no pictures" : "no pictures found") +
                               allow);
    }
    if (auto writable = checkOutput(m_out, OutputKind::ShowFile,
                                    m_force ? Overwrite::Anything : Overwrite::OnlySameKind, inputsOf(project));
        !writable) {
        return writable.error();
    }
    if (auto writable = checkWritable(m_out); !writable) {
        return writable.error();
    }
    return build(project, target.value().kind);
}

} // namespace

std::unique_ptr<Command> makeExportCommand()
{
    return std::make_unique<ExportCommand>();
}

} // namespace corvala::cli
