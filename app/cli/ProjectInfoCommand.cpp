/*
 * Prints what a project file holds for the project-info command, either as indented lines on
 * standard output or as one JSON object. The command takes a single positional project path and an
 * optional --json flag. run checks that the path was given and can be read, then opens the
 * document with OpenWrites::Never and passes it to printProject or projectJson. Both walk the
 * document in the same order: pictures, folders, the two audio channels, the background and the
 * show parameters. A missing path is a Usage failure, and a file that will not open is NotCorvala.
 */
#include "app/cli/ProjectInfoCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/ShowDescription.h"
#include "app/cli/ShownText.h"
#include "app/project/AudioObject.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ProjectFolder.h"
#include "app/project/SlideShowObject.h"

#include <QJsonArray>

#include <cstdio>

namespace corvala::cli {

namespace {

// Each list starts with a line giving its count, followed by one indented line per entry. A note
// such as "(missing)" or "(with subfolders)" follows a tab, so the path always comes first on its
// line.
void printProject(const app::ProjectDoc& doc)
{
    std::printf("pictures %d\n", doc.recordCount());
    for (int i = 0; i < doc.recordCount(); ++i) {
        const app::SlideShowObject* record = doc.record(i);
        std::printf("  %s%s\n", shown(record->getPath()).c_str(), record->exists() ? "" : "\t(missing)");
    }
    std::printf("folders %d\n", doc.folderCount());
    for (int i = 0; i < doc.folderCount(); ++i) {
        const app::ProjectFolder* folder = doc.folder(i);
        std::printf("  %s%s\n", shown(folder->path).c_str(), folder->includeSubfolders ? "\t(with subfolders)" : "");
    }
    // The document numbers its audio channels 1 and 2, so the loop runs from 1 to 2 rather than
    // from 0. Each channel's header line gives its item count, repeat, volume and balance before
    // its items are listed.
    for (int channel = 1; channel <= 2; ++channel) {
        std::printf("audio %d: %d items, repeat %s, volume %d, balance %d\n", channel, doc.audioCount(channel),
                    doc.getRepeat(channel) ? "yes" : "no", doc.getVolume(channel), doc.getBalance(channel));
        for (int i = 0; i < doc.audioCount(channel); ++i) {
            const app::AudioObject* item = doc.audioItem(channel, i);
            // A pause item has a length in seconds and no file, so it is printed as "pause N s"
            // instead of a path.
            if (item->isPause()) {
                std::printf("  pause %d s\n", item->getPauseSeconds());
            } else {
                std::printf("  %s%s\n", shown(item->getPath()).c_str(), item->exists() ? "" : "\t(missing)");
            }
        }
    }
    std::printf("background: %s\n",
                backgroundText(doc.getBackgroundColor(), doc.getBackgroundType(), doc.getBackgroundLayout()).c_str());
    // The image line appears only when a background image path is set; the background line above
    // is always printed.
    if (!doc.getBackgroundImagePath().empty()) {
        std::printf("background image: %s\n", shown(doc.getBackgroundImagePath()).c_str());
    }
    printShow(stdout, doc.getInfo());
}

// The JSON counterpart of printProject. "file" is the path as given on the command line, while
// "savedPath" is what the document reports. Counts are left to the array lengths.
QJsonObject projectJson(const std::string& path, const app::ProjectDoc& doc)
{
    QJsonObject out;
    out["file"] = jsonText(path);
    out["savedPath"] = jsonText(doc.getSavedPath());
    QJsonArray pictures;
    for (int i = 0; i < doc.recordCount(); ++i) {
        const app::SlideShowObject* record = doc.record(i);
        pictures.append(QJsonObject{{"path", jsonText(record->getPath())}, {"exists", record->exists()}});
    }
    out["pictures"] = pictures;
    QJsonArray folders;
    for (int i = 0; i < doc.folderCount(); ++i) {
        const app::ProjectFolder* folder = doc.folder(i);
        folders.append(QJsonObject{{"path", jsonText(folder->path)}, {"subfolders", folder->includeSubfolders}});
    }
    out["folders"] = folders;
    QJsonArray channels;
    // The array holds channel 1 at index 0 and channel 2 at index 1. A pause becomes
    // {"delaySeconds": n}, and a file becomes {"audio", "exists"}.
    for (int channel = 1; channel <= 2; ++channel) {
        QJsonArray items;
        for (int i = 0; i < doc.audioCount(channel); ++i) {
            const app::AudioObject* item = doc.audioItem(channel, i);
            if (item->isPause()) {
                items.append(QJsonObject{{"delaySeconds", item->getPauseSeconds()}});
            } else {
                items.append(QJsonObject{{"audio", jsonText(item->getPath())}, {"exists", item->exists()}});
            }
        }
        channels.append(QJsonObject{{"repeat", doc.getRepeat(channel)},
                                    {"volume", doc.getVolume(channel)},
                                    {"balance", doc.getBalance(channel)},
                                    {"items", items}});
    }
    out["channels"] = channels;
    // The text form leaves out the image line when the path is empty, but the JSON background
    // object always carries "imagePath", added to what backgroundJson builds.
    QJsonObject background =
        backgroundJson(doc.getBackgroundColor(), doc.getBackgroundType(), doc.getBackgroundLayout());
    background["imagePath"] = jsonText(doc.getBackgroundImagePath());
    out["background"] = background;
    out["show"] = showJson(doc.getInfo());
    return out;
}

// The option callbacks fill m_path and m_json during parsing; run reads them afterwards.
class ProjectInfoCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override
    {
        // A second positional is refused at parsing time, so "project-info a.cpj b.cpj" fails with
        // "one project at a time" before run is reached.
        options.setPositional("PROJECT.cpj", [this](const std::string& v, std::string& e) {
            if (!m_path.empty()) {
                e = "one project at a time";
                return false;
            }
            m_path = v;
            return true;
        });
        options.addFlag("--json", "one JSON object instead of lines", [this] { m_json = true; });
    }

    CommandResult run() override
    {
        // An empty m_path means no positional was given at all.
        if (m_path.empty()) {
            return failure(ExitStatus::Usage, "which project? (corvala-cli project-info PROJECT.cpj)");
        }
        // Readability is checked before opening. An absent or unreadable file is then reported as
        // such, not as a file that is no project.
        if (auto readable = requireReadableFile(m_path); !readable) {
            return readable.error();
        }
        app::ProjectDoc doc;
        // A document that fails to open is reported as NotCorvala, with the path and the
        // document's own message.
        if (const auto opened = doc.OnOpenDocument(m_path, app::ProjectDoc::OpenWrites::Never); !opened) {
            return failureAt(ExitStatus::NotCorvala, m_path, "not a Corvala project file: " + opened.error().message);
        }
        if (m_json) {
            printJson(projectJson(m_path, doc));
        } else {
            printProject(doc);
        }
        return ExitStatus::Success;
    }

private:
    std::string m_path;
    bool m_json = false;
};

} // namespace

// The command is only reached through this factory; its type stays in the anonymous namespace.
std::unique_ptr<Command> makeProjectInfoCommand()
{
    return std::make_unique<ProjectInfoCommand>();
}

} // namespace corvala::cli
