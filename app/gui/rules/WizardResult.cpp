/*
 * Writes the wizard's gathered parts into a project one at a time, so any part left unset leaves
 * the project's value untouched.
 */
#include "app/gui/rules/WizardResult.h"

#include "app/project/ProjectDoc.h"

namespace corvala::gui {

void WizardResult::apply(app::ProjectDoc& doc) const
{
    if (folders) {
        doc.setFolders(*folders);
    }
    if (imageFiles) {
        for (const QString& file : *imageFiles) {
            bool added = false;
            doc.addImage(file.toStdString(), added);
        }
    }
    if (background) {
        background::apply(doc, *background);
    }
    if (channel1) {
        audio_lines::writeChannel(doc, 1, *channel1);
    }
    if (channel2) {
        audio_lines::writeChannel(doc, 2, *channel2);
    }
    if (style != nullptr) {
        // Starting from the project's current Info means any field copyTo leaves alone keeps the
        // project's value.
        compiler::AutoShowParams::Info info = doc.getInfo();
        style->copyTo(info);
        doc.setInfo(info);
    }
}

} // namespace corvala::gui
