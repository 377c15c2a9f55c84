#pragma once

#include "engine/script/ValueObj.h"

#include <string>

namespace corvala::script {

class ScriptThread;

// Base of every instruction of the script machine (the instruction set itself is
// listed in OpCodes.h). An opcode runs at index pc of a program and returns the
// index of the next one to run. Opcodes are shared, allocated or pooled; a
// program gives one up through deleteThis, and each class decides what that frees.
class ScriptOpCode {
public:
    virtual void deleteThis() {}
    virtual int execute(ScriptThread& thread, int pc)
    {
        (void)thread;
        return pc + 1;
    }
    virtual bool isFrame() const { return false; }
    virtual void reset() {}
    virtual ~ScriptOpCode() = default;

protected:
    // Opcodes reach the thread's private state only through these. The stack
    // operations run several times per opcode, so they are inline
    // (ScriptThread.h, included at the end of this header).
    static inline void push(ScriptThread& thread, const ValueObj& value);
    static inline void push(ScriptThread& thread, ValueObj&& value);
    static inline bool pop(ScriptThread& thread, ValueObj& value);
    static void setValue(ScriptThread& thread, const std::string& name, const ValueObj& value);
    static bool getValue(ScriptThread& thread, const std::string& name, ValueObj& value);
    static void setGlobalValue(ScriptThread& thread, const std::string& name, const ValueObj& value);
    static bool getGlobalValue(ScriptThread& thread, const std::string& name, ValueObj& value);
    static bool getLabel(ScriptThread& thread, const std::string& name, int& pc);
};

} // namespace corvala::script

#include "engine/script/ScriptThread.h"
