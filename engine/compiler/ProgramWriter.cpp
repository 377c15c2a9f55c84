/*
 * Appends opcodes to one thread. Integer and float pushes reuse a shared CompilerConstants opcode
 * when one exists, and otherwise create a new push opcode. get and set push the variable's name,
 * then the matching opcode.
 */
#include "engine/compiler/ProgramWriter.h"

#include "engine/script/OpCodes.h"

namespace corvala::compiler {

void ProgramWriter::pushInt(int value)
{
    script::ScriptOpCode* constant = m_constants.forInt(value);
    op(constant != nullptr ? constant : script::PushOpCode::newOpCode(value));
}

void ProgramWriter::pushFloat(float value)
{
    script::ScriptOpCode* constant = m_constants.forFloat(value);
    op(constant != nullptr ? constant : script::PushOpCode::newOpCode(value));
}

void ProgramWriter::pushActor()
{
    op(script::PushOpCode::newOpCode(m_actor));
}

void ProgramWriter::get(ProgramName name)
{
    pushName(name);
    op(script::GetValueOpCode::newOpCode());
}

void ProgramWriter::set(ProgramName name)
{
    pushName(name);
    op(script::SetValueOpCode::newOpCode());
}

void ProgramWriter::frame(int frames)
{
    // frame(0) and negative counts append nothing.
    if (frames > 0) {
        op(script::FrameOpCode::newOpCode(frames));
    }
}

} // namespace corvala::compiler
