#pragma once

// The instruction set of the script machine, in one place.
//
// Operands are listed top of stack first, so a program pushes them in reverse.
// Numbers convert as ValueObj does (a float operand read as int truncates toward
// zero). Positions are pushed y first, then x, so x ends on top. Unless noted, an
// opcode continues at pc + 1.
//
// Ownership: classes without per-program state have one shared instance,
// theOpCode, that deleteThis never frees; FrameOpCode and CycleCentroidPosOpCode
// are allocated per program position and freed by deleteThis; PushOpCode objects
// come from a pool (PushOpCode.h). Constructors are private: use newOpCode.
//
// An operand that finds the stack empty keeps what its destination already held:
// void for an opcode's first operand, otherwise the operand popped before it.

#include "engine/script/CentroidPositionType.h"
#include "engine/script/PushOpCode.h"
#include "engine/script/ScriptOpCode.h"

#include <array>
#include <vector>

namespace corvala::script {

// Declares a stateless opcode with its shared instance.
#define CORVALA_SHARED_OPCODE(Name)                                                                                    \
    class Name final : public ScriptOpCode {                                                                           \
    public:                                                                                                            \
        static ScriptOpCode* newOpCode() { return &theOpCode; }                                                        \
        int execute(ScriptThread& thread, int pc) override;                                                            \
        static Name theOpCode;                                                                                         \
                                                                                                                       \
    private:                                                                                                           \
        Name() = default;                                                                                              \
    }

CORVALA_SHARED_OPCODE(AddOpCode);                    // a, b -> float b + a
CORVALA_SHARED_OPCODE(MultOpCode);                   // a, b -> float b * a
CORVALA_SHARED_OPCODE(CompareOpCode);                // op, L, R -> bool: 0 ==, 1 !=, 2 >, 3 <, 4 >=, 5 <=, else false
CORVALA_SHARED_OPCODE(TestAndBranchOpCode);          // label, cond -> jump to label if cond and label exists
CORVALA_SHARED_OPCODE(TestAndBranchLineNoOpCode);    // target, cond -> jump to target if cond
CORVALA_SHARED_OPCODE(GotoOpCode);                   // target -> jump to target
CORVALA_SHARED_OPCODE(GotoLabelOpCode);              // label -> jump to label if it exists
CORVALA_SHARED_OPCODE(GetValueOpCode);               // name -> the local's value, void if unset
CORVALA_SHARED_OPCODE(SetValueOpCode);               // name, value -> ; sets the local
CORVALA_SHARED_OPCODE(GetGlobalValueOpCode);         // name -> the global's value, void if unset
CORVALA_SHARED_OPCODE(SetGlobalValueOpCode);         // name, value -> ; sets the global
CORVALA_SHARED_OPCODE(CalcCentroidPosOpCode);        // type -> y, x: the thread's actor at that position
CORVALA_SHARED_OPCODE(InterpolateCentroidPosOpCode); // from, to, t -> y, x: fraction t of the way
CORVALA_SHARED_OPCODE(PlaceOpCode);                  // actor, x, y -> ; actor.setPosition(x, y)
CORVALA_SHARED_OPCODE(OnStageOpCode);                // actor -> ; actor.enterStage()
CORVALA_SHARED_OPCODE(OffStageOpCode);               // actor -> ; actor.exitStage()
CORVALA_SHARED_OPCODE(SetOpacityOpCode);             // opacity, actor -> ; actor.setOpacity(opacity)
CORVALA_SHARED_OPCODE(SetScaleOpCode);               // scale, actor -> ; actor.setScale(scale, scale)

#undef CORVALA_SHARED_OPCODE

// size, name -> ; declares nothing else (kept for programs that use it).
class DefArrayOpCode final : public ScriptOpCode {
public:
    static ScriptOpCode& newOpCode() { return theOpCode; }
    int execute(ScriptThread& thread, int pc) override;
    static DefArrayOpCode theOpCode;

private:
    DefArrayOpCode() = default;
};

// lo, hi -> int lo + rand() mod (hi - lo + 1).
class RandIntOpCode final : public ScriptOpCode {
public:
    static ScriptOpCode* newOpCode() { return &theOpCode; }
    int execute(ScriptThread& thread, int pc) override;
    static RandIntOpCode theOpCode;

private:
    RandIntOpCode();
};

// count, then count ints -> one of them, chosen with rand().
class OneOfRandIntOpCode final : public ScriptOpCode {
public:
    static constexpr int maxChoices = 50;
    static ScriptOpCode* newOpCode() { return &theOpCode; }
    int execute(ScriptThread& thread, int pc) override;
    static OneOfRandIntOpCode theOpCode;

private:
    OneOfRandIntOpCode();
    std::array<int, maxChoices> m_choices{};
};

// -> int 0..8, the next entry of the process-wide random position table. Every 9
// consecutive executions, across all programs, give each on-screen position once.
class RandPosOpCode final : public ScriptOpCode {
public:
    static ScriptOpCode* newOpCode();
    int execute(ScriptThread& thread, int pc) override;
    void reset() override { shuffle(); }
    static RandPosOpCode theOpCode;

    // The current table, for tests of its order.
    static const std::array<int, 9>& getTable() { return s_table; }

private:
    RandPosOpCode();
    static void shuffle();
    static void shuffleRange(int lo, int hi);
    static void emit(int value);

    static std::array<int, 9> s_table;
    static int s_fillCount;
    static int s_readCursor;
};

// -> ; waits: occupies exactly n execute() calls of its thread, the opcode after it
// runs in the next call. Allocated per program position.
class FrameOpCode final : public ScriptOpCode {
public:
    static ScriptOpCode* newOpCode() { return newOpCode(1); }
    static ScriptOpCode* newOpCode(int frames);
    void deleteThis() override { delete this; }
    int execute(ScriptThread& thread, int pc) override;
    bool isFrame() const override { return true; }
    void reset() override { m_remaining = m_frames; }

private:
    explicit FrameOpCode(int frames) : m_frames(frames), m_remaining(frames) {}
    int m_frames;
    int m_remaining;
};

// -> int: the position at the current index; the index then moves on by step,
// wrapping. Allocated per program position.
class CycleCentroidPosOpCode final : public ScriptOpCode {
public:
    static ScriptOpCode* newOpCode(const std::vector<CentroidPositionType>& positions, int start, int step);
    void deleteThis() override { delete this; }
    int execute(ScriptThread& thread, int pc) override;
    void reset() override { m_index = m_start; }

private:
    CycleCentroidPosOpCode(const std::vector<CentroidPositionType>& positions, int start, int step);
    std::vector<CentroidPositionType> m_positions;
    int m_start;
    int m_step;
    int m_index;
};

} // namespace corvala::script
