#pragma once

#include "engine/compiler/CompilerConstants.h"
#include "engine/script/ScriptThread.h"

namespace corvala::script {
class ImageActor;
class ScriptOpCode;
} // namespace corvala::script

namespace corvala::compiler {

// Appends opcodes to one actor's program in the compiler's notation: push a value
// or a name, get and set a local variable, wait frames, define labels. Shared
// constants come from CompilerConstants; any other pushed value is a pooled push
// opcode.
class ProgramWriter {
public:
    ProgramWriter(script::ScriptThread& thread, script::ImageActor* actor)
        : m_thread(thread), m_actor(actor), m_constants(CompilerConstants::get())
    {
    }

    void op(script::ScriptOpCode* opcode) { m_thread.add(*opcode); }
    void pushInt(int value);
    void pushFloat(float value);
    void pushName(ProgramName name) { op(&m_constants.name(name)); }
    void pushActor();
    // Pushes the name, then gets or sets that local variable.
    void get(ProgramName name);
    void set(ProgramName name);
    // Waits the given number of frames; nothing at all for 0 or less.
    void frame(int frames);
    void defineLabel(const script::PushConstOpCode& name)
    {
        m_thread.defineLabel(name.getValue().getText(), position());
        ++m_labels;
    }
    int labelCount() const { return m_labels; }
    int position() const { return m_thread.getNumOpCodes(); }
    const CompilerConstants& constants() const { return m_constants; }

private:
    script::ScriptThread& m_thread;
    script::ImageActor* m_actor;
    const CompilerConstants& m_constants;
    int m_labels = 0;
};

} // namespace corvala::compiler
