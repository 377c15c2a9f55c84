#include "app/cli/ProjectNewCommand.h"

#include "app/cli/ShowContentOptions.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ProjectFolder.h"

#include <cstdio>
#include <filesystem>

namespace corvala::cli {

namespace {

int fail(int status, const std::string& message)
{
    std::fprintf(stderr, "corvala-cli project-new: %s\n", message.c_str());
    return status;
}

// Files become records; folders become project folders whose pictures the
// synchronisation then adds, as the authoring application does.
void addPictures(app::ProjectDoc& doc, const ShowContentOptions& content)
{
    for (const std::string& input : content.inputs) {
        std::error_code ec;
        if (std::filesystem::is_directory(input, ec)) {
            app::ProjectFolder folder;
            folder.path = std::filesystem::absolute(input, ec).string();
            folder.includeSubfolders = content.recursive;
            doc.addFolder(folder);
        } else {
            bool added = false;
            doc.addImage(std::filesystem::absolute(input, ec).string(), added);
            if (!added) {
                std::fprintf(stderr, "skipped %s\n", input.c_str());
            }
        }
    }
    doc.synchronize();
}

void addAudio(app::ProjectDoc& doc, const ShowContentOptions& content)
{
    for (int channel = 1; channel <= 2; ++channel) {
        const ChannelOptions& options = content.channels[channel - 1];
        for (const archive::CvmAudioItem& item : options.items) {
            if (item.isDelay) {
                doc.addDelay(channel, item.delay);
            } else {
                std::error_code ec;
                doc.addAudioFile(channel, std::filesystem::absolute(item.path, ec).string());
            }
        }
        doc.setRepeat(channel, options.repeat != 0);
        doc.setVolume(channel, options.volume);
        doc.setBalance(channel, options.balance);
    }
}

} // namespace

int projectNewCommand(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        return fail(2, "the first argument is the project file to make (OUT.cpj)");
    }
    const std::string out = args[0];
    ShowContentOptions content;
    CommandOptions options;
    content.addTo(options, "the show's full-screen mode (default 1024x768)");
    std::string error;
    if (!options.parse(std::vector<std::string>(args.begin() + 1, args.end()), error)) {
        return fail(2, error);
    }
    compiler::AutoShowParams params;
    if (!content.show.makeParams(params, error)) {
        return fail(2, error);
    }

    app::ProjectDoc doc;
    if (!doc.OnNewDocument()) {
        return fail(1, doc.getLastError());
    }
    compiler::AutoShowParams::Info info = params.getInfo();
    info.targetFsMode.Width = static_cast<std::uint32_t>(content.show.stage.first);
    info.targetFsMode.Height = static_cast<std::uint32_t>(content.show.stage.second);
    doc.setInfo(info);
    doc.setBackgroundColor(static_cast<std::uint32_t>(content.colour.value_or(0)));
    doc.setBackgroundType(content.backgroundType());
    doc.setBackgroundLayout(static_cast<std::uint32_t>(content.layout));
    if (!content.backgroundImage.empty()) {
        std::error_code ec;
        doc.setBackgroundImagePath(std::filesystem::absolute(content.backgroundImage, ec).string());
    }
    addPictures(doc, content);
    addAudio(doc, content);
    if (!doc.OnSaveDocument(out)) {
        return fail(1, out + ": " + doc.getLastError());
    }
    std::printf("wrote %s: %d pictures, %d folders\n", out.c_str(), doc.recordCount(), doc.folderCount());
    return 0;
}

} // namespace corvala::cli
