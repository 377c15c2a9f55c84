/*
 * Runs a list of opcode pointers with a program counter, a value stack, labels and a runtime
 * environment holding global values. execute runs opcodes until the end, or until a frame opcode
 * has run, so the next call resumes there. reset rewinds to the start and clears the stack and
 * heap but keeps the opcodes. removeAll also gives every opcode back through deleteThis and drops
 * the labels, and the destructor calls it.
 */
#include "engine/script/ScriptThread.h"

#include "engine/script/ScriptOpCode.h"
#include "engine/script/ThreadRuntimeEnv.h"

namespace corvala::script {

ScriptThread::~ScriptThread()
{
    removeAll();
    deleteHeap();
}

bool ScriptThread::insert(int pos, ScriptOpCode& op)
{
    // Positions past the end are refused as well: nothing could ever run there.
    if (pos < m_pc || pos > getNumOpCodes()) {
        return false;
    }
    m_opcodes.insert(m_opcodes.begin() + pos, &op);
    return true;
}

void ScriptThread::defineLabel(const std::string& name, int pc)
{
    m_labels.push_back({name, pc});
}

void ScriptThread::reserve(int opcodes, int labels)
{
    m_opcodes.reserve(static_cast<std::size_t>(opcodes > 0 ? opcodes : 0));
    m_labels.reserve(static_cast<std::size_t>(labels > 0 ? labels : 0));
}

void ScriptThread::execute()
{
    const int size = getNumOpCodes();
    // The loop tests only for equality with size; the clamp below keeps m_pc from stepping past
    // it.
    while (m_pc != size) {
        ScriptOpCode* op = m_opcodes[m_pc];
        int next = op->execute(*this, m_pc);
        // A jump outside the program ends it rather than running off either end.
        if (static_cast<unsigned>(next) > static_cast<unsigned>(size)) {
            // A next of -1 casts to a huge unsigned value and is clamped to size too, ending the
            // run.
            next = size;
        }
        m_pc = next;
        // The pc is stored before this test, so the next call resumes just after the frame opcode.
        if (op->isFrame()) {
            return;
        }
    }
}

void ScriptThread::setGlobalValue(const std::string& name, const ValueObj& value)
{
    m_env.setValue(name, value);
}

bool ScriptThread::getGlobalValue(const std::string& name, ValueObj& value) const
{
    return m_env.getValue(name, value);
}

bool ScriptThread::findLabel(const std::string& name, int& pc) const
{
    // The earliest definition of a name wins.
    for (const Label& label : m_labels) {
        if (label.name == name) {
            pc = label.pc;
            return true;
        }
    }
    return false;
}

void ScriptThread::reset()
{
    m_pc = 0;
    for (ScriptOpCode* op : m_opcodes) {
        op->reset();
    }
    deleteHeap();
    m_stack.clear();
}

void ScriptThread::removeAll()
{
    // Every opcode is reset before it is given up.
    reset();
    for (ScriptOpCode* op : m_opcodes) {
        op->deleteThis();
    }
    m_opcodes.clear();
    m_labels.clear();
}

} // namespace corvala::script
