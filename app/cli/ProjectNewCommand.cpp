// project-new: the inputs export takes in, a project file out, as the authoring
// application makes one: a new project (its channels repeat at -900), the show
// options on top, files as records and folders as project folders whose pictures
// the synchronisation adds. Every path is stored in full.

#include "app/cli/ProjectNewCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/OutputCheck.h"
#include "app/cli/OutputNames.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/PictureProblem.h"
#include "app/cli/ShowContentOptions.h"
#include "app/cli/ShownText.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ProjectFolder.h"
#include "base/PictureFormat.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;

std::string absolute(const std::string& path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

class ProjectNewCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override;
    CommandResult run() override;

private:
    base::Result<void> settleOutput();
    int addPictures(app::ProjectDoc& doc) const;
    void addAudio(app::ProjectDoc& doc) const;
    void setShow(app::ProjectDoc& doc, const compiler::AutoShowParams& params) const;

    ShowContentOptions m_content;
    std::string m_out;
    bool m_force = false;
    bool m_allowEmpty = false;
};

void ProjectNewCommand::addOptions(CommandOptions& options)
{
    options.add("--out", "FILE.cpj", "the project file to write", [this](const std::string& v, std::string&) {
        m_out = v;
        return true;
    });
    m_content.addTo(options, "the show's full-screen size (default: this display's, else 1920x1080)");
    options.addFlag("--allow-empty", "make a project without pictures all the same", [this] { m_allowEmpty = true; });
    options.addFlag("--force", "replace an existing output even when it is no project file",
                    [this] { m_force = true; });
}

// The output is named by --out, as for export. The older form, the project file
// first, still works when that first word names a project file.
base::Result<void> ProjectNewCommand::settleOutput()
{
    if (!m_out.empty()) {
        return {};
    }
    std::vector<std::string>& inputs = m_content.inputs;
    if (inputs.empty() || ::strcasecmp(fs::path(inputs[0]).extension().string().c_str(), ".cpj") != 0) {
        return failure(ExitStatus::Usage, "--out FILE.cpj is needed");
    }
    printNote("project-new",
              "taking " + inputs[0] + " as the project to write; say --out " + inputs[0] + " from now on");
    m_out = inputs[0];
    inputs.erase(inputs.begin());
    return {};
}

// Folders become project folders, for the application's later
// synchronisations; their pictures and the files given become records, in the
// order given and each folder's in natural name order. A file that holds no
// picture, in a folder or not, is named and left out; the count of those is
// returned.
int ProjectNewCommand::addPictures(app::ProjectDoc& doc) const
{
    for (const std::string& input : m_content.inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            app::ProjectFolder folder;
            folder.path = absolute(input);
            folder.includeSubfolders = m_content.recursive;
            doc.addFolder(folder);
        }
    }
    int leftOut = 0;
    for (const std::string& file : collectPictureFiles(m_content.inputs, m_content.recursive, "project-new")) {
        if (!base::identifyPictureFile(file)) {
            printError("project-new", "left out " + file + ": " + whyUnreadable(file));
            ++leftOut;
            continue;
        }
        bool added = false;
        doc.addImage(absolute(file), added);
        if (!added) {
            printNote("project-new", file + " is in the project already");
        }
    }
    doc.checkMissing();
    return leftOut;
}

void ProjectNewCommand::addAudio(app::ProjectDoc& doc) const
{
    for (int channel = 1; channel <= 2; ++channel) {
        const ChannelOptions& options = m_content.channels[channel - 1];
        for (const archive::CvmAudioItem& item : options.items) {
            if (item.isDelay) {
                doc.addDelay(channel, item.delay);
            } else {
                doc.addAudioFile(channel, absolute(item.path));
            }
        }
        // A new project's own settings stand unless an option changes them.
        if (options.repeat) {
            doc.setRepeat(channel, *options.repeat != 0);
        }
        if (options.volume) {
            doc.setVolume(channel, *options.volume);
        }
        if (options.balance) {
            doc.setBalance(channel, *options.balance);
        }
    }
}

void ProjectNewCommand::setShow(app::ProjectDoc& doc, const compiler::AutoShowParams& params) const
{
    compiler::AutoShowParams::Info info = params.getInfo();
    const auto [width, height] = m_content.show.stageSize();
    info.targetFsMode.Width = static_cast<std::uint32_t>(width);
    info.targetFsMode.Height = static_cast<std::uint32_t>(height);
    doc.setInfo(info);
    doc.setBackgroundColor(static_cast<std::uint32_t>(m_content.colour.value_or(0)));
    doc.setBackgroundType(m_content.backgroundType().value_or(0));
    doc.setBackgroundLayout(static_cast<std::uint32_t>(m_content.layout.value_or(0)));
    if (m_content.backgroundImage) {
        doc.setBackgroundImagePath(absolute(*m_content.backgroundImage));
    }
}

CommandResult ProjectNewCommand::run()
{
    if (auto settled = settleOutput(); !settled) {
        return settled.error();
    }
    if (auto refused = refuseOtherKind(m_out, {NamedKind::Project}); !refused) {
        return refused.error();
    }
    if (auto valid = m_content.validate(); !valid) {
        return valid.error();
    }
    std::vector<std::string> inputs = m_content.inputs;
    const std::vector<std::string> files = m_content.namedFiles();
    inputs.insert(inputs.end(), files.begin(), files.end());
    if (auto present = requireExisting(inputs); !present) {
        return present.error();
    }
    compiler::AutoShowParams params;
    if (auto applied = m_content.show.applyTo(params); !applied) {
        return applied.error();
    }
    // The pictures of folders are inputs too: the output must not be one of them.
    const std::vector<std::string> pictures = collectPictureFiles(m_content.inputs, m_content.recursive, "project-new");
    inputs.insert(inputs.end(), pictures.begin(), pictures.end());
    if (!m_content.show.style.empty()) {
        inputs.push_back(m_content.show.style);
    }
    if (auto writable =
            checkOutput(m_out, OutputKind::Project, m_force ? Overwrite::Anything : Overwrite::OnlySameKind, inputs);
        !writable) {
        return writable.error();
    }

    app::ProjectDoc doc;
    doc.OnNewDocument();
    setShow(doc, params);
    const int leftOut = addPictures(doc);
    addAudio(doc);
    if (doc.recordCount() == 0 && !m_allowEmpty) {
        const char* allow = " (--allow-empty makes the project all the same)";
        if (m_content.inputs.empty()) {
            return failure(ExitStatus::Usage, std::string("no pictures given") + allow);
        }
        return nothingReadable(std::string("none of the inputs holds a picture") + allow);
    }
    if (auto writable = checkWritable(m_out); !writable) {
        return writable.error();
    }
    if (const auto saved = doc.OnSaveDocument(m_out); !saved) {
        return failure(ExitStatus::Failed, saved.error().describe());
    }
    std::printf("wrote %s: %d %s, %d %s\n", shown(m_out).c_str(), doc.recordCount(),
                doc.recordCount() == 1 ? "picture" : "pictures", doc.folderCount(),
                doc.folderCount() == 1 ? "folder" : "folders");
    return leftOut > 0 ? ExitStatus::WithErrors : ExitStatus::Success;
}

} // namespace

std::unique_ptr<Command> makeProjectNewCommand()
{
    return std::make_unique<ProjectNewCommand>();
}

} // namespace corvala::cli
