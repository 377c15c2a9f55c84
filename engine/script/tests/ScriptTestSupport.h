#pragma once

#include "engine/script/OpCodes.h"
#include "engine/script/ScriptThread.h"

#include <initializer_list>
#include <vector>

namespace corvala::script::testing {

// Pops one value per run and keeps it, so a test can see what a program left on
// its stack. The test owns it; deleteThis does nothing.
class ProbeOpCode final : public ScriptOpCode {
public:
    int execute(ScriptThread& thread, int pc) override
    {
        ValueObj v;
        pop(thread, v);
        popped.push_back(v);
        return pc + 1;
    }
    std::vector<ValueObj> popped;
};

// Pushes a value the test chose without taking it from the pool.
class ConstOpCode final : public ScriptOpCode {
public:
    explicit ConstOpCode(ValueObj value) : m_value(std::move(value)) {}
    int execute(ScriptThread& thread, int pc) override
    {
        push(thread, m_value);
        return pc + 1;
    }

private:
    ValueObj m_value;
};

inline void addAll(ScriptThread& thread, std::initializer_list<ScriptOpCode*> ops)
{
    for (ScriptOpCode* op : ops) {
        thread.add(*op);
    }
}

} // namespace corvala::script::testing
