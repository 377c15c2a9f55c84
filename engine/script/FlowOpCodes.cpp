#include "engine/script/OpCodes.h"

namespace corvala::script {

TestAndBranchOpCode TestAndBranchOpCode::theOpCode;
TestAndBranchLineNoOpCode TestAndBranchLineNoOpCode::theOpCode;
GotoOpCode GotoOpCode::theOpCode;
GotoLabelOpCode GotoLabelOpCode::theOpCode;

// Jump targets outside the program end it (ScriptThread::execute); a missing
// label is simply not taken.

int TestAndBranchOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const ValueObj label = v; // a copy: a missing next operand repeats it
    pop(thread, v);
    int target = pc + 1;
    if (v.toBool()) {
        getLabel(thread, label.getText(), target);
    }
    return target;
}

int TestAndBranchLineNoOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const int target = v.toInt();
    pop(thread, v);
    return v.toBool() ? target : pc + 1;
}

int GotoOpCode::execute(ScriptThread& thread, int /*pc*/)
{
    ValueObj v;
    pop(thread, v);
    return v.toInt();
}

int GotoLabelOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    int target = pc + 1;
    getLabel(thread, v.getText(), target);
    return target;
}

ScriptOpCode* FrameOpCode::newOpCode(int frames)
{
    return new FrameOpCode(frames); // freed by deleteThis
}

int FrameOpCode::execute(ScriptThread& /*thread*/, int pc)
{
    if (m_remaining == 1) {
        m_remaining = m_frames;
        return pc + 1;
    }
    // A count of 0 or less never reaches 1 and holds the thread here; it stops
    // counting rather than running past the smallest int.
    if (m_remaining > 1) {
        --m_remaining;
    }
    return pc;
}

} // namespace corvala::script
