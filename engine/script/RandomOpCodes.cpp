#include "engine/script/EngineRandom.h"
#include "engine/script/OpCodes.h"

#include <algorithm>
#include <cstdlib>

namespace corvala::script {

// Each of the three random opcodes seeds the C library's generator from the clock
// as its shared instance is built at library load.
RandIntOpCode::RandIntOpCode()
{
    seedEngineRandomFromClock();
}
OneOfRandIntOpCode::OneOfRandIntOpCode()
{
    seedEngineRandomFromClock();
}
RandPosOpCode::RandPosOpCode()
{
    seedEngineRandomFromClock();
}

RandIntOpCode RandIntOpCode::theOpCode;
OneOfRandIntOpCode OneOfRandIntOpCode::theOpCode;
RandPosOpCode RandPosOpCode::theOpCode;

std::array<int, 9> RandPosOpCode::s_table{0, 1, 2, 3, 4, 5, 6, 7, 8};
int RandPosOpCode::s_fillCount = 9;
int RandPosOpCode::s_readCursor = 9;

int RandIntOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const int lo = v.toInt();
    pop(thread, v);
    const int hi = v.toInt();
    // hi below lo gives lo; the span is computed wide so that extreme bounds
    // cannot overflow.
    int result = lo;
    if (hi > lo) {
        const long long span = static_cast<long long>(hi) - lo + 1;
        result = static_cast<int>(lo + std::rand() % span);
    }
    push(thread, ValueObj(result));
    return pc + 1;
}

int OneOfRandIntOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    // A count beyond 1..50 is clamped into it.
    const int count = std::clamp(v.toInt(), 1, maxChoices);
    for (int i = 0; i < count; ++i) {
        pop(thread, v);
        m_choices[static_cast<std::size_t>(i)] = v.toInt();
    }
    const int index = count < 2 ? 0 : std::rand() % count;
    push(thread, ValueObj(m_choices[static_cast<std::size_t>(index)]));
    return pc + 1;
}

ScriptOpCode* RandPosOpCode::newOpCode()
{
    shuffle();
    return &theOpCode;
}

int RandPosOpCode::execute(ScriptThread& thread, int pc)
{
    if (s_readCursor >= s_fillCount) {
        shuffle();
    }
    push(thread, ValueObj(s_table[static_cast<std::size_t>(s_readCursor++)]));
    return pc + 1;
}

void RandPosOpCode::emit(int value)
{
    s_table[static_cast<std::size_t>(s_fillCount++)] = value;
}

// A random pivot is emitted first; then everything below an interior pivot is
// emitted (recursively, the same way) before anything above it. The result is not
// a uniform permutation, and that order is part of how random placement looks.
void RandPosOpCode::shuffleRange(int lo, int hi)
{
    bool hasPivot = false;
    int pivot = 0;
    while (lo != hi) {
        if (!hasPivot) {
            pivot = lo + std::rand() % (hi - lo + 1);
            hasPivot = true;
            emit(pivot);
        } else if (pivot == lo) {
            ++lo;
            hasPivot = false;
        } else if (pivot == hi) {
            --hi;
            hasPivot = false;
        } else {
            shuffleRange(lo, pivot - 1);
            lo = pivot + 1;
            hasPivot = false;
        }
    }
    emit(lo);
}

void RandPosOpCode::shuffle()
{
    s_fillCount = 0;
    s_readCursor = 0;
    shuffleRange(0, 8);
}

} // namespace corvala::script
