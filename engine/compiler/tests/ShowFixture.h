#pragma once

#include "engine/compiler/ListShowCompiler.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <algorithm>
#include <vector>

namespace corvala::compiler::testing {

// What one actor looks like after a stage frame.
struct ActorState {
    bool onStage = false;
    int x = 0;
    int y = 0;
    float scale = 1.0f;
    int opacity = 100;
};

// A compiled show on an 800 x 600 stage with no margins unless a test sets them,
// made from pictures of given sizes.
class ShowFixture {
public:
    // The fixture keeps its own copy of the parameters: the compiler reads them for
    // as long as it lives.
    explicit ShowFixture(const AutoShowParams& params, std::vector<ListShowCompiler::Picture> pictures)
        : m_params(params), m_compiler(m_stage, m_params, params.getRepeatShow(), m_env, std::move(pictures))
    {
        m_stage.setStageDimension(800, 600);
        m_stage.setMargins(0, 0, 0, 0);
        m_stage.setTransInFront(params.getTransInFront());
    }

    script::Stage& stage() { return m_stage; }
    ListShowCompiler& compiler() { return m_compiler; }

    void compile() { m_compiler.compileAll(); }

    ActorState state(int actorIndex) const
    {
        const script::ImageActor* actor = m_compiler.getActor(actorIndex);
        ActorState s;
        const auto& on = m_stage.getOnStage();
        s.onStage = std::find(on.begin(), on.end(), actor) != on.end();
        s.x = actor->getPosition().getX();
        s.y = actor->getPosition().getY();
        float sy = 0;
        actor->getScale(s.scale, sy);
        s.opacity = actor->getOpacity();
        return s;
    }

    // Runs frames and returns one actor's state after each.
    std::vector<ActorState> run(int frames, int actorIndex = 0)
    {
        std::vector<ActorState> states;
        for (int f = 0; f < frames; ++f) {
            m_lastDone = m_stage.updateFrame(0);
            states.push_back(state(actorIndex));
        }
        return states;
    }

    bool lastFrameDone() const { return m_lastDone; }

private:
    AutoShowParams m_params;
    script::ThreadRuntimeEnv m_env;
    script::Stage m_stage;
    ListShowCompiler m_compiler;
    bool m_lastDone = false;
};

// Parameters with every effect off and all times given in frames at 16 frames per
// second (so that every count is exact in single precision).
inline AutoShowParams paramsInFrames(int delayF, int inF, int onF, int outF)
{
    AutoShowParams p;
    p.setFramesPerSec(16);
    for (int c = 0; c < AutoShowTypes::NumEffects; ++c) {
        p.setTransInEffect(static_cast<AutoShowTypes::TransitionEffectType>(c), false);
        p.setTransOutEffect(static_cast<AutoShowTypes::TransitionEffectType>(c), false);
    }
    p.setTransInDelay(static_cast<float>(delayF) / 16.0f);
    p.setTransInDuration(static_cast<float>(inF) / 16.0f);
    p.setOnStageDuration(static_cast<float>(onF) / 16.0f);
    p.setTransOutDuration(static_cast<float>(outF) / 16.0f);
    p.setStaticScaleOptions({AutoShowTypes::NoStaticScale, 0, 0});
    p.setRepeatShow(false);
    return p;
}

} // namespace corvala::compiler::testing
