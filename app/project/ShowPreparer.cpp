#include "app/project/ShowPreparer.h"

#include "app/project/ProjectDoc.h"

namespace corvala::app {

ShowPreparer::Outcome ShowPreparer::prepare(ProjectDoc& doc, const Progress& progress)
{
    if (doc.getShowCompiler() == nullptr) {
        doc.rebuildStage();
    }
    ShowCompiler& compiler = *doc.getShowCompiler();
    if (!doc.showNeedsRebuilding()) {
        compiler.clearStage();
        doc.buildAudio();
        return Outcome::Rewound;
    }
    compiler.setRepeatShow(doc.getRepeatShow());
    // Only a fixed-scale show keeps its pictures in proportion when the stage
    // changes size under it (a window being resized).
    doc.getStage().scaleActorsOnSizeChange(doc.getStaticScaleOptions().option == 1);
    const int steps = compiler.beginUpdateShow();
    if (progress.begin) {
        progress.begin(steps);
    }
    bool done = false;
    while (!done) {
        if (progress.step) {
            progress.step();
        }
        done = compiler.stepUpdateShow();
    }
    doc.buildAudio();
    doc.setShowNeedsRebuilding(false);
    return Outcome::Compiled;
}

} // namespace corvala::app
