/*
 * Builds every shared push-constant opcode once, on the first call to get(), and keeps them in
 * unique_ptrs for the life of the process. forInt and forFloat return a shared opcode or null, and
 * callers make their own opcode on null.
 */
#include "engine/compiler/CompilerConstants.h"

#include <string>

namespace corvala::compiler {

namespace {

// The order must follow ProgramName, because name() indexes this table by the enum's value; the
// static_assert below checks only the count.
const char* const programNames[] = {
    "OnStageCentroidPos", "OffStageCentroidPos", "TransInEffectType", "TransOutEffectType", "effectLoopCounter",
    "fadeInDelta",        "slideInDelta",        "scaleUpInDelta",    "scaleDownInDelta",   "fadeOutDelta",
    "slideOutDelta",      "scaleDownOutDelta",   "scaleUpOutDelta",   "OnStageLabel",       "OffStageLabel",
};
static_assert(std::size(programNames) == static_cast<std::size_t>(ProgramName::Count));

std::unique_ptr<script::PushConstOpCode> constant(const script::ValueObj& value)
{
    return script::PushConstOpCode::newOpCode(value);
}

} // namespace

const CompilerConstants& CompilerConstants::get()
{
    // A function-local static is built once, on first use, and C++ makes that initialisation
    // thread-safe.
    static const CompilerConstants constants;
    return constants;
}

CompilerConstants::CompilerConstants()
    : m_minusOne(constant(script::ValueObj(-1))), m_twentyFour(constant(script::ValueObj(24))),
      m_hundred(constant(script::ValueObj(100))), m_floatOne(constant(script::ValueObj(1.0f))),
      m_floatHundred(constant(script::ValueObj(100.0f)))
{
    // Builds one opcode set per effect code, so code 5 gets the value 5 and the labels "TransIn-5"
    // and "TransOut-5".
    for (int code = 0; code < numCodes; ++code) {
        const auto i = static_cast<std::size_t>(code);
        m_codes[i] = constant(script::ValueObj(code));
        m_transInLabels[i] = constant(script::ValueObj("TransIn-" + std::to_string(code)));
        m_transOutLabels[i] = constant(script::ValueObj("TransOut-" + std::to_string(code)));
    }
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_names[i] = constant(script::ValueObj(programNames[i]));
    }
}

script::PushConstOpCode* CompilerConstants::forInt(int value) const
{
    // With twelve effects, codes 0 to 11 come from the table; -1, 24 and 100 have their own
    // opcodes; anything else, such as 12, gives null.
    if (value >= 0 && value < numCodes) {
        return m_codes[static_cast<std::size_t>(value)].get();
    }
    switch (value) {
    case -1:
        return m_minusOne.get();
    case 24:
        return m_twentyFour.get();
    case 100:
        return m_hundred.get();
    default:
        return nullptr;
    }
}

script::PushConstOpCode* CompilerConstants::forFloat(float value) const
{
    // These are exact comparisons, so 0.5f or 99.9f gives null.
    if (value == 1.0f) {
        return m_floatOne.get();
    }
    if (value == 100.0f) {
        return m_floatHundred.get();
    }
    return nullptr;
}

} // namespace corvala::compiler
