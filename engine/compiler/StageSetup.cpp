/*
 * Sizes the stage, resets and then sets its viewport from the parameters, sets the front flag, and
 * sets all four margins equal.
 */
#include "engine/compiler/StageSetup.h"

#include "engine/compiler/AutoShowParams.h"
#include "engine/script/Stage.h"

namespace corvala::compiler {

void setUpStage(script::Stage& stage, const AutoShowParams& params, int width, int height)
{
    stage.setStageDimension(width, height);
    stage.resetViewport();
    script::Rect viewport;
    params.getViewportAsPct(viewport);
    stage.setViewportAsPct(viewport);
    stage.setTransInFront(params.getTransInFront());
    const int margin = params.getMargin();
    stage.setMargins(margin, margin, margin, margin);
    // The size is applied a second time, after the viewport and margins.
    stage.setStageDimension(width, height);
}

} // namespace corvala::compiler
