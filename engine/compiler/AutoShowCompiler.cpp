// Program of one picture (index i, k pictures per group, n pictures):
//
//   frame((i / k) * delayF)                    wait for the group's turn
//   loopStart: enter the stage
//   OnStageCentroidPos = random position, or the next ordered one
//   place the actor there
//   TransInEffectType = one of the enabled in-effects, at random
//   dispatch: if TransInEffectType == c goto "TransIn-c"   (each enabled c)
//   "TransIn-c": effect c in over inF frames; goto "OnStageLabel"   (each enabled c)
//   "OnStageLabel": place at the position, scale 1.0, opacity 100; frame(onF)
//   the same choice, dispatch and effects for the way out, over outF frames
//   "OffStageLabel": leave the stage; scale 1.0, opacity 100
//   when repeating: frame(rest); goto loopStart   (at least one frame a cycle)
//
// rest = groups * delayF - (inF + onF + outF), at least 0, so that one cycle of the
// show lasts groups * delayF frames for every picture.

#include "engine/compiler/AutoShowCompiler.h"

#include "engine/compiler/CompilerConstants.h"
#include "engine/compiler/ProgramWriter.h"
#include "engine/compiler/TransitionEffects.h"
#include "engine/script/ImageActor.h"
#include "engine/script/OpCodes.h"
#include "engine/script/Stage.h"
#include "engine/script/Truncate.h"

#include <algorithm>
#include <climits>

namespace corvala::compiler {

using N = ProgramName;

namespace {

// seconds * frames per second in single precision, truncated: 4.1 s at 50 is 205.
int framesOf(float seconds, int fps)
{
    const float frames = seconds * static_cast<float>(fps);
    return script::truncToInt(frames);
}

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A pixel limit is an unsigned number kept in an int: one beyond the int range
// (stored as negative) is larger than any picture, never a limit of 0.
int pixelLimit(int stored)
{
    return stored < 0 ? INT_MAX : stored;
}

void placeAtOnStagePosition(ProgramWriter& w)
{
    w.get(N::OnStageCentroidPos);
    w.op(script::CalcCentroidPosOpCode::newOpCode());
    w.pushActor();
    w.op(script::PlaceOpCode::newOpCode());
}

// Scale 1.0 and opacity 100: how a picture stands, and how it is left off stage.
void restoreFullLook(ProgramWriter& w)
{
    w.pushActor();
    w.pushFloat(1.0f);
    w.op(script::SetScaleOpCode::newOpCode());
    w.pushActor();
    w.pushInt(100);
    w.op(script::SetOpacityOpCode::newOpCode());
}

} // namespace

bool AutoShowCompiler::hasEffect(Direction dir, int code) const
{
    const auto type = static_cast<AutoShowTypes::TransitionEffectType>(code);
    return dir == Direction::In ? m_params.hasTransInEffect(type) : m_params.hasTransOutEffect(type);
}

// One labelled block per enabled code, each ending with a jump to the state that
// follows the transition.
void AutoShowCompiler::writeEffectBlocks(ProgramWriter& w, Direction dir, int frames) const
{
    const CompilerConstants& constants = w.constants();
    for (int code = 0; code < AutoShowTypes::NumEffects; ++code) {
        if (!hasEffect(dir, code)) {
            continue;
        }
        if (dir == Direction::In) {
            w.defineLabel(constants.transInLabel(code));
            TransitionEffects::writeTransitionIn(w, code, frames);
            w.pushName(N::OnStageLabel);
        } else {
            w.defineLabel(constants.transOutLabel(code));
            TransitionEffects::writeTransitionOut(w, code, frames);
            w.pushName(N::OffStageLabel);
        }
        w.op(script::GotoLabelOpCode::newOpCode());
    }
}

int AutoShowCompiler::getImagesPerInterval() const
{
    // A damaged parameter block may hold 0 or less; a group holds at least one.
    return std::max(1, m_params.getNumImagesPerInterval());
}

int AutoShowCompiler::getNumIntervals() const
{
    const int n = std::max(0, getNumImages());
    const int k = getImagesPerInterval();
    return n / k + (n % k != 0 ? 1 : 0);
}

int AutoShowCompiler::beginUpdateShow()
{
    CompilerConstants::get(); // the shared constants exist from here on
    m_stage.removeAllActors();
    m_interval = 0;
    m_prepared = 0;
    return getNumIntervals() + 1;
}

bool AutoShowCompiler::stepUpdateShow()
{
    if (m_prepared == 0) {
        m_prepared = prepareShowUpdate() ? 1 : 0;
        return false;
    }
    if (m_interval >= getNumIntervals()) {
        return true;
    }
    const int n = getNumImages();
    const int k = getImagesPerInterval();
    const long long first = static_cast<long long>(k) * m_interval;
    const long long count = std::min<long long>(k, n - first);
    for (long long i = 0; i < count; ++i) {
        updateShowStep(static_cast<int>(first + i));
    }
    ++m_interval;
    return false;
}

void AutoShowCompiler::clearStage()
{
    m_stage.takeAllOffStage();
}

void AutoShowCompiler::fitActor(script::ImageActor& actor) const
{
    const AutoShowTypes::StaticScaleOptions& scale = m_params.getStaticScaleOptions();
    switch (scale.option) {
    case AutoShowTypes::NoStaticScale:
        actor.unsetScaleToFit();
        break;
    case AutoShowTypes::FitInsideMargins:
        actor.setScaleToFit(m_stage.getWidthInsideMargins(), m_stage.getHeightInsideMargins());
        break;
    case AutoShowTypes::FitPixels:
        actor.setScaleToFit(pixelLimit(scale.maxWidth), pixelLimit(scale.maxHeight));
        break;
    case AutoShowTypes::FitFraction: {
        // The limits are thousandths, read as unsigned numbers.
        const unsigned w =
            static_cast<unsigned>(m_stage.getWidthInsideMargins()) * static_cast<unsigned>(scale.maxWidth);
        const unsigned h =
            static_cast<unsigned>(m_stage.getHeightInsideMargins()) * static_cast<unsigned>(scale.maxHeight);
        actor.setScaleToFit(script::truncToInt(w * 0.001), script::truncToInt(h * 0.001));
        break;
    }
    default:
        break; // any other option leaves the fit alone
    }
}

void AutoShowCompiler::updateShowStep(int index)
{
    const int fps = m_params.getFramesPerSec();
    const int delayF = framesOf(m_params.getTransInDelay(), fps);
    const int inF = framesOf(m_params.getTransInDuration(), fps);
    const int onF = framesOf(m_params.getOnStageDuration(), fps);
    const int outF = framesOf(m_params.getTransOutDuration(), fps);
    const int n = getNumImages();
    const int k = getImagesPerInterval();
    const long long cycle = static_cast<long long>(getNumIntervals()) * delayF;
    const int rest = clampToInt(std::max(0LL, cycle - (static_cast<long long>(inF) + onF + outF)));

    script::ImageActor* actor = createImageActor(index);
    if (actor == nullptr) {
        return; // the host could not make this picture's actor
    }
    m_stage.addActor(actor);
    fitActor(*actor);

    script::ScriptThread& thread = actor->getScriptThread();
    thread.reserve(m_programLengthHint + 1, m_labelCountHint);
    ProgramWriter w(thread, actor);
    const CompilerConstants& constants = w.constants();
    w.frame(clampToInt(static_cast<long long>(index / k) * delayF));
    const int loopStart = w.position();
    w.pushActor();
    w.op(script::OnStageOpCode::newOpCode());

    if (m_params.getRandomOrder()) {
        w.op(script::RandPosOpCode::newOpCode());
    } else {
        const int count = m_params.getNumOrderedPositions();
        cycleCentroidPos(thread, count > 0 ? index % count : 0, n);
    }
    w.set(N::OnStageCentroidPos);
    placeAtOnStagePosition(w);

    randomTransInEffect(w);
    writeEffectBlocks(w, Direction::In, inF);

    w.defineLabel(constants.name(N::OnStageLabel));
    placeAtOnStagePosition(w);
    restoreFullLook(w);
    w.frame(onF);

    randomTransOutEffect(w);
    writeEffectBlocks(w, Direction::Out, outF);

    w.defineLabel(constants.name(N::OffStageLabel));
    w.pushActor();
    w.op(script::OffStageOpCode::newOpCode());
    restoreFullLook(w);

    if (m_repeatShow) {
        // A cycle takes at least one frame: with every time at zero the program
        // would jump back to its start for ever inside a single frame.
        const bool emptyCycle = static_cast<long long>(inF) + onF + outF + rest <= 0;
        w.frame(emptyCycle ? 1 : rest);
        w.pushInt(loopStart);
        w.op(script::GotoOpCode::newOpCode());
    }
    m_programLengthHint = w.position();
    m_labelCountHint = w.labelCount();
}

void AutoShowCompiler::cycleCentroidPos(script::ScriptThread& thread, int start, int step)
{
    thread.add(*script::CycleCentroidPosOpCode::newOpCode(m_params.getPositions(), start, step));
}

// Chooses one of the enabled codes into a variable, then branches to its label.
// With no code enabled the choice is an arbitrary value nothing reads and there is
// no dispatch: the actor goes straight on.
void AutoShowCompiler::writeRandomEffect(ProgramWriter& w, Direction dir) const
{
    const ProgramName variable = dir == Direction::In ? N::TransInEffectType : N::TransOutEffectType;
    int enabled = 0;
    for (int code = 0; code < AutoShowTypes::NumEffects; ++code) {
        if (hasEffect(dir, code)) {
            w.pushInt(code);
            ++enabled;
        }
    }
    w.pushInt(enabled);
    w.op(script::OneOfRandIntOpCode::newOpCode());
    w.set(variable);
    for (int code = 0; code < AutoShowTypes::NumEffects; ++code) {
        if (hasEffect(dir, code)) {
            w.get(variable);
            w.pushInt(code);
            w.pushInt(0); // "equal"
            w.op(script::CompareOpCode::newOpCode());
            w.op(dir == Direction::In ? &w.constants().transInLabel(code) : &w.constants().transOutLabel(code));
            w.op(script::TestAndBranchOpCode::newOpCode());
        }
    }
}

void AutoShowCompiler::randomTransInEffect(ProgramWriter& w)
{
    writeRandomEffect(w, Direction::In);
}

void AutoShowCompiler::randomTransOutEffect(ProgramWriter& w)
{
    writeRandomEffect(w, Direction::Out);
}

} // namespace corvala::compiler
