#pragma once

#include "engine/script/ScriptOpCode.h"
#include "engine/script/ValueObj.h"
#include "engine/script/VariableTable.h"

#include <string>
#include <vector>

namespace corvala::script {

class Actor;
class ScriptOpCode;
class ThreadRuntimeEnv;

// The program of one actor: a list of opcodes run with a value stack, local
// variables and labels. One execute() call advances the program by exactly one
// frame of the show: it runs opcodes until a frame opcode has run or the program
// has ended. Only the ThreadRuntimeEnv that made a thread destroys it.
class ScriptThread {
public:
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    bool add(ScriptOpCode& op)
    {
        m_opcodes.push_back(&op);
        return true;
    }
    // Refused (false, program unchanged) below the current pc or beyond the end.
    bool insert(int pos, ScriptOpCode& op);
    void defineLabel(const std::string& name, int pc);
    // Room for a program of this many opcodes and labels, when the writer knows.
    void reserve(int opcodes, int labels);

    void execute();
    bool isTerminated() const { return m_pc == static_cast<int>(m_opcodes.size()); }
    int getNumOpCodes() const { return static_cast<int>(m_opcodes.size()); }

    void setActor(Actor* actor) { m_actor = actor; }
    Actor* getActor() const { return m_actor; }

private:
    friend class ScriptOpCode;
    friend class ThreadRuntimeEnv;

    explicit ScriptThread(ThreadRuntimeEnv& env) : m_env(env) {}
    ~ScriptThread();

    void push(const ValueObj& value) { m_stack.push_back(value); }
    void push(ValueObj&& value) { m_stack.push_back(std::move(value)); }
    bool pop(ValueObj& value)
    {
        if (m_stack.empty()) {
            return false;
        }
        value = std::move(m_stack.back());
        m_stack.pop_back();
        return true;
    }
    void setValue(const std::string& name, const ValueObj& value) { m_locals.set(name, value); }
    bool getValue(const std::string& name, ValueObj& value) const { return m_locals.get(name, value); }
    void setGlobalValue(const std::string& name, const ValueObj& value);
    bool getGlobalValue(const std::string& name, ValueObj& value) const;
    bool getLabel(const std::string& name, int& pc) const { return findLabel(name, pc); }
    bool findLabel(const std::string& name, int& pc) const;
    void reset();
    void removeAll();
    void deleteHeap() { m_locals.clear(); }

    struct Label {
        std::string name;
        int pc;
    };

    Actor* m_actor = nullptr;
    ThreadRuntimeEnv& m_env;
    int m_pc = 0;
    std::vector<ScriptOpCode*> m_opcodes; // not owned: each is given up through deleteThis
    std::vector<ValueObj> m_stack;
    VariableTable m_locals;
    std::vector<Label> m_labels;
};

inline void ScriptOpCode::push(ScriptThread& thread, const ValueObj& value)
{
    thread.push(value);
}
inline void ScriptOpCode::push(ScriptThread& thread, ValueObj&& value)
{
    thread.push(std::move(value));
}
inline bool ScriptOpCode::pop(ScriptThread& thread, ValueObj& value)
{
    return thread.pop(value);
}

} // namespace corvala::script
