/*
 * Copies what a build needs from a project document into an ExportProject. Pictures keep record
 * order, and each audio channel keeps its item order together with its repeat, volume and balance.
 */
#include "app/builder/ProjectExport.h"

#include "app/project/AudioObject.h"
#include "app/project/ProjectDoc.h"
#include "app/project/SlideShowObject.h"

namespace corvala::app {

ExportProject exportProjectFrom(const ProjectDoc& doc)
{
    ExportProject project;
    project.params = doc.getInfo();
    project.backgroundColour = doc.getBackgroundColor();
    project.backgroundImageType = doc.getBackgroundType();
    project.backgroundImageLayout = doc.getBackgroundLayout();
    project.backgroundImagePath = doc.getBackgroundImagePath();
    for (int i = 0; i < doc.recordCount(); ++i) {
        project.images.push_back(doc.record(i)->getPath());
    }
    // The document numbers its channels 1 and 2, and they are stored at indexes 0 and 1.
    for (int channel = 1; channel <= 2; ++channel) {
        ExportProject::Channel& out = project.channels[static_cast<std::size_t>(channel - 1)];
        for (int i = 0; i < doc.audioCount(channel); ++i) {
            const AudioObject* item = doc.audioItem(channel, i);
            if (item->isPause()) {
                // A pause becomes a delay item with its seconds and no path. A sound becomes an
                // item with its path and zero seconds.
                out.items.push_back({true, item->getPauseSeconds(), {}});
            } else {
                out.items.push_back({false, 0, item->getPath()});
            }
        }
        out.repeat = doc.getRepeat(channel);
        out.volume = doc.getVolume(channel);
        out.balance = doc.getBalance(channel);
    }
    return project;
}

} // namespace corvala::app
