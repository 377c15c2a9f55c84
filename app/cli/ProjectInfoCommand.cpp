#include "app/cli/ProjectInfoCommand.h"

#include "app/project/AudioObject.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ProjectFolder.h"
#include "app/project/SlideShowObject.h"

#include <cstdio>

namespace corvala::cli {

namespace {

void printProject(const app::ProjectDoc& doc)
{
    std::printf("pictures %d\n", doc.recordCount());
    for (int i = 0; i < doc.recordCount(); ++i) {
        const app::SlideShowObject* record = doc.record(i);
        std::printf("  %s%s\n", record->getPath().c_str(), record->exists() ? "" : "\t(missing)");
    }
    std::printf("folders %d\n", doc.folderCount());
    for (int i = 0; i < doc.folderCount(); ++i) {
        const app::ProjectFolder* folder = doc.folder(i);
        std::printf("  %s%s\n", folder->path.c_str(), folder->includeSubfolders ? "\t(with subfolders)" : "");
    }
    for (int channel = 1; channel <= 2; ++channel) {
        std::printf("audio %d: %d items, repeat %d, volume %d, balance %d\n", channel, doc.audioCount(channel),
                    doc.getRepeat(channel) ? 1 : 0, doc.getVolume(channel), doc.getBalance(channel));
        for (int i = 0; i < doc.audioCount(channel); ++i) {
            const app::AudioObject* item = doc.audioItem(channel, i);
            if (item->isPause()) {
                std::printf("  pause %d s\n", item->getPauseSeconds());
            } else {
                std::printf("  %s\n", item->getPath().c_str());
            }
        }
    }
    std::printf("background colour %06x, image type %u, layout %u, image %s\n",
                static_cast<unsigned>(doc.getBackgroundColor()), static_cast<unsigned>(doc.getBackgroundType()),
                static_cast<unsigned>(doc.getBackgroundLayout()), doc.getBackgroundImagePath().c_str());
    const auto info = doc.getInfo();
    std::printf("show: %d frames per second, margin %d, %d per group, delay %.9g s, in %.9g s, stay %.9g s, "
                "out %.9g s, %s order, %s\n",
                static_cast<int>(info.framesPerSec), static_cast<int>(info.margin), info.numImagesPerInterval,
                static_cast<double>(info.transInDelay), static_cast<double>(info.transInDuration),
                static_cast<double>(info.onStageDuration), static_cast<double>(info.transOutDuration),
                info.randomOrder ? "random" : "ordered", info.repeatShow ? "repeating" : "once");
}

} // namespace

int projectInfoCommand(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: corvala-cli project-info PROJECT.cpj\n");
        return 2;
    }
    app::ProjectDoc doc;
    if (!doc.OnOpenDocument(args[0], app::ProjectDoc::OpenWrites::Never)) {
        std::fprintf(stderr, "corvala-cli project-info: %s: %s\n", args[0].c_str(), doc.getLastError().c_str());
        return 1;
    }
    printProject(doc);
    return 0;
}

} // namespace corvala::cli
