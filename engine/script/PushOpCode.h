#pragma once

#include "engine/script/ScriptOpCode.h"
#include "engine/script/ValueObj.h"

#include <memory>
#include <string>

namespace corvala::script {

class ImageActor;

// -> the value it holds. A compiled show holds tens of thousands of these, so they
// come from a process-wide pool: created in blocks, handed out and taken back
// through a stack of free objects without touching the heap, the object given
// back last being the next one handed out. Every program must have given its push
// opcodes back (deleteThis) before uninit().
class PushOpCode final : public ScriptOpCode {
public:
#ifdef CORVALA_SMALL_LIMITS
    static constexpr int poolBlockSize = 16;
#else
    static constexpr int poolBlockSize = 10000;
#endif

    static ScriptOpCode* newOpCode(int value)
    {
        return take(ValueObj(value));
    }
    static ScriptOpCode* newOpCode(float value)
    {
        return take(ValueObj(value));
    }
    static ScriptOpCode* newOpCode(const std::string& value)
    {
        return take(ValueObj(value));
    }
    static ScriptOpCode* newOpCode(const char* value)
    {
        return take(ValueObj(value));
    }
    static ScriptOpCode* newOpCode(ImageActor* actor);

    static void init();
    static void uninit();
    // Objects the pool has created, and how many of them are free.
    static int getPoolSize();
    static int getFreeCount();

    void deleteThis() override;
    int execute(ScriptThread& thread, int pc) override;

private:
    PushOpCode() = default;
    static PushOpCode* take(ValueObj value);
    static void grow();
    ValueObj m_value;
};

// A constant that a compiler keeps for all its programs: behaves like a PushOpCode
// holding the constant, but deleteThis does nothing; its owner destroys it.
class PushConstOpCode final : public ScriptOpCode {
public:
    static std::unique_ptr<PushConstOpCode> newOpCode(const ValueObj& value)
    {
        return std::unique_ptr<PushConstOpCode>(new PushConstOpCode(value));
    }
    int execute(ScriptThread& thread, int pc) override;
    const ValueObj& getValue() const { return m_value; }

private:
    explicit PushConstOpCode(const ValueObj& value) : m_value(value) {}
    ValueObj m_value;
};

} // namespace corvala::script
