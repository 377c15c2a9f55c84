// Effect programs.
//
// Four elementary animations exist for each direction: fade, slide, scale up and
// scale down. Each has an initialisation part (compute a per-frame delta into a
// local, and for slides choose a random off-screen position) and a step part run
// once per frame with the loop counter k = 0 .. n-1:
//
//   fade in         opacity k * 100/n            fade out        opacity 100 - k * 100/n
//   slide in        k/n of the way off -> on      slide out       k/n of the way on -> off
//   scale up in     scale k * 0.999/n            scale up out    scale 1 + k * 3/n
//   scale down in   scale 4 - k * 3/n            scale down out  scale 1 - k * 0.999/n
//
// A loop is: the init parts; counter = 0; L: the step parts; frame; counter += 1;
// if counter < n goto L; then the closing parts (slide end places the actor at its
// off-screen point, scale end sets scale 4). The caller jumps to the on-stage or
// off-stage state afterwards, which sets the final position, scale 1.0 and opacity
// 100 in the frame after the last pass. All arithmetic is single precision.

#include "engine/compiler/TransitionEffects.h"

#include "engine/compiler/AutoShowTypes.h"
#include "engine/compiler/ProgramWriter.h"
#include "engine/compiler/TransitionEffectTable.h"
#include "engine/script/OpCodes.h"

namespace corvala::compiler {

using script::AddOpCode;
using script::MultOpCode;
using N = ProgramName;

namespace {

using Part = EffectPart;
enum class Direction { In, Out };

// The counter, as the step parts read it.
void counter(ProgramWriter& w)
{
    w.get(N::EffectLoopCounter);
}

void offScreenChoice(ProgramWriter& w)
{
    w.pushInt(24);
    w.pushInt(9);
    w.op(script::RandIntOpCode::newOpCode());
    w.set(N::OffStageCentroidPos);
}

ProgramName deltaName(Part part, Direction dir)
{
    const bool in = dir == Direction::In;
    switch (part) {
    case Part::Fade:
        return in ? N::FadeInDelta : N::FadeOutDelta;
    case Part::Slide:
        return in ? N::SlideInDelta : N::SlideOutDelta;
    case Part::ScaleUp:
        return in ? N::ScaleUpInDelta : N::ScaleUpOutDelta;
    case Part::ScaleDown:
        return in ? N::ScaleDownInDelta : N::ScaleDownOutDelta;
    }
    return N::FadeInDelta;
}

// What one pass advances: the fade and slide cover their whole range in n passes,
// scaling in goes to 0.999 or comes down from 4, scaling out shrinks by 0.999 or
// grows by 3.
float deltaNumerator(Part part, Direction dir)
{
    switch (part) {
    case Part::Fade:
        return 100.0f;
    case Part::Slide:
        return 1.0f;
    case Part::ScaleUp:
        return dir == Direction::In ? 0.999f : 3.0f;
    case Part::ScaleDown:
        return dir == Direction::In ? 3.0f : 0.999f;
    }
    return 1.0f;
}

void writeInit(ProgramWriter& w, Part part, Direction dir, int n)
{
    if (part == Part::Slide) {
        offScreenChoice(w);
    }
    w.pushFloat(deltaNumerator(part, dir) / static_cast<float>(n));
    w.set(deltaName(part, dir));
}

// counter * delta, on the stack.
void counterTimesDelta(ProgramWriter& w, Part part, Direction dir)
{
    counter(w);
    w.get(deltaName(part, dir));
    w.op(MultOpCode::newOpCode());
}

// base - value, for the value on the stack.
void subtractFrom(ProgramWriter& w, float base)
{
    w.pushInt(-1);
    w.op(MultOpCode::newOpCode());
    w.pushFloat(base);
    w.op(AddOpCode::newOpCode());
}

void writeStep(ProgramWriter& w, Part part, Direction dir)
{
    const bool in = dir == Direction::In;
    switch (part) {
    case Part::Fade:
        w.pushActor();
        counterTimesDelta(w, part, dir);
        if (!in) {
            subtractFrom(w, 100.0f);
        }
        w.op(script::SetOpacityOpCode::newOpCode());
        break;
    case Part::Slide:
        counterTimesDelta(w, part, dir);
        // Interpolation pops the start position first.
        w.get(in ? N::OnStageCentroidPos : N::OffStageCentroidPos);
        w.get(in ? N::OffStageCentroidPos : N::OnStageCentroidPos);
        w.op(script::InterpolateCentroidPosOpCode::newOpCode());
        w.pushActor();
        w.op(script::PlaceOpCode::newOpCode());
        break;
    case Part::ScaleUp:
        w.pushActor();
        counterTimesDelta(w, part, dir);
        if (!in) {
            w.pushFloat(1.0f);
            w.op(AddOpCode::newOpCode());
        }
        w.op(script::SetScaleOpCode::newOpCode());
        break;
    case Part::ScaleDown:
        w.pushActor();
        counterTimesDelta(w, part, dir);
        if (in) {
            w.pushInt(-1);
            w.op(MultOpCode::newOpCode());
            w.pushInt(4);
            w.op(AddOpCode::newOpCode());
        } else {
            subtractFrom(w, 1.0f);
        }
        w.op(script::SetScaleOpCode::newOpCode());
        break;
    }
}

void writeLoop(ProgramWriter& w, const EffectParts& parts, Direction dir, int n)
{
    for (Part part : parts) {
        writeInit(w, part, dir, n);
    }
    w.pushInt(0);
    w.set(N::EffectLoopCounter);
    const int loopStart = w.position();
    for (Part part : parts) {
        writeStep(w, part, dir);
    }
    w.frame(1);
    w.pushInt(1);
    counter(w);
    w.op(AddOpCode::newOpCode());
    w.set(N::EffectLoopCounter);
    w.pushInt(n);
    counter(w);
    w.pushInt(3); // "less than": counter < n
    w.op(script::CompareOpCode::newOpCode());
    w.pushInt(loopStart);
    w.op(script::TestAndBranchLineNoOpCode::newOpCode());
}

void writeSlideEnd(ProgramWriter& w)
{
    w.pushFloat(1.0f);
    w.get(N::OffStageCentroidPos);
    w.get(N::OnStageCentroidPos);
    w.op(script::InterpolateCentroidPosOpCode::newOpCode());
    w.pushActor();
    w.op(script::PlaceOpCode::newOpCode());
}

void writeScaleEnd(ProgramWriter& w)
{
    w.pushActor();
    w.pushInt(4);
    w.op(script::SetScaleOpCode::newOpCode());
}

} // namespace

void TransitionEffects::writeTransitionIn(ProgramWriter& w, int code, int n)
{
    if (n <= 0) {
        return;
    }
    if (code == AutoShowTypes::EffectCut) {
        w.pushActor();
        w.pushInt(100);
        w.op(script::SetOpacityOpCode::newOpCode());
        w.frame(n);
        return;
    }
    const TransitionEffect* effect = findTransitionEffect(code);
    if (effect != nullptr && !effect->parts.empty()) {
        writeLoop(w, effect->parts, Direction::In, n);
    }
}

void TransitionEffects::writeTransitionOut(ProgramWriter& w, int code, int n)
{
    if (n <= 0) {
        return;
    }
    if (code == AutoShowTypes::EffectCut) {
        w.frame(n);
        return;
    }
    const TransitionEffect* effect = findTransitionEffect(code);
    if (effect == nullptr || effect->parts.empty()) {
        return;
    }
    writeLoop(w, effect->parts, Direction::Out, n);
    if (effect->parts.contains(Part::Slide)) {
        writeSlideEnd(w);
    }
    if (effect->parts.contains(Part::ScaleUp)) {
        writeScaleEnd(w);
    }
}

} // namespace corvala::compiler
