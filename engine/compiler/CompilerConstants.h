#pragma once

#include "engine/compiler/TransitionEffectTable.h"
#include "engine/script/PushOpCode.h"

#include <array>
#include <memory>

namespace corvala::compiler {

// The names compiled programs use for their local variables and labels.
enum class ProgramName {
    OnStageCentroidPos,
    OffStageCentroidPos,
    TransInEffectType,
    TransOutEffectType,
    EffectLoopCounter,
    FadeInDelta,
    SlideInDelta,
    ScaleUpInDelta,
    ScaleDownInDelta,
    FadeOutDelta,
    SlideOutDelta,
    ScaleDownOutDelta,
    ScaleUpOutDelta,
    OnStageLabel,
    OffStageLabel,
    Count
};

// The push-constant opcodes every compiled program shares: the effect codes
// (0 doubles as the comparison "equal", 1 as the loop increment, 3 as "less
// than", 4 as the scale 4, 9 as the first off-screen position), -1, 24, 100, the
// floats 1.0 and 100.0, every variable name and every label, so that compiling a
// show allocates no text per push. Process-wide, made on first use, and never
// released by a program.
class CompilerConstants {
public:
    static const CompilerConstants& get();

    // The shared opcode for the value, or null when there is none.
    script::PushConstOpCode* forInt(int value) const;
    script::PushConstOpCode* forFloat(float value) const;
    script::PushConstOpCode& name(ProgramName name) const { return *m_names[static_cast<std::size_t>(name)]; }
    // The labels "TransIn-%i" and "TransOut-%i" of the effect codes.
    script::PushConstOpCode& transInLabel(int code) const { return *m_transInLabels[static_cast<std::size_t>(code)]; }
    script::PushConstOpCode& transOutLabel(int code) const { return *m_transOutLabels[static_cast<std::size_t>(code)]; }

private:
    CompilerConstants();

    static constexpr int numCodes = NumTransitionEffects;
    std::array<std::unique_ptr<script::PushConstOpCode>, numCodes> m_codes;
    std::unique_ptr<script::PushConstOpCode> m_minusOne;
    std::unique_ptr<script::PushConstOpCode> m_twentyFour;
    std::unique_ptr<script::PushConstOpCode> m_hundred;
    std::unique_ptr<script::PushConstOpCode> m_floatOne;
    std::unique_ptr<script::PushConstOpCode> m_floatHundred;
    std::array<std::unique_ptr<script::PushConstOpCode>, static_cast<std::size_t>(ProgramName::Count)> m_names;
    std::array<std::unique_ptr<script::PushConstOpCode>, numCodes> m_transInLabels;
    std::array<std::unique_ptr<script::PushConstOpCode>, numCodes> m_transOutLabels;
};

} // namespace corvala::compiler
