#include "engine/script/PushOpCode.h"

#include "engine/script/ScriptThread.h"

#include <vector>

namespace corvala::script {

namespace {

// The pool's storage: blocks of objects that live until uninit(), and the stack of
// free ones. The free stack's capacity always covers every object, so giving an
// object back never allocates.
struct PushPool {
    std::vector<std::unique_ptr<PushOpCode[]>> blocks;
    std::vector<PushOpCode*> freeStack;
    bool ready = false;
};

PushPool& pool()
{
    static PushPool thePool;
    return thePool;
}

// The pool lives from library load to unload.
struct PushPoolLifetime {
    PushPoolLifetime() { PushOpCode::init(); }
    ~PushPoolLifetime() { PushOpCode::uninit(); }
} thePoolLifetime;

} // namespace

void PushOpCode::grow()
{
    PushPool& p = pool();
    p.blocks.emplace_back(new PushOpCode[poolBlockSize]);
    PushOpCode* block = p.blocks.back().get();
    p.freeStack.reserve(p.blocks.size() * poolBlockSize);
    // Pushed in reverse so that the block is handed out from its first object on.
    for (int i = poolBlockSize - 1; i >= 0; --i) {
        p.freeStack.push_back(&block[i]);
    }
}

void PushOpCode::init()
{
    PushPool& p = pool();
    if (p.ready) {
        return;
    }
    p.ready = true;
    grow();
}

void PushOpCode::uninit()
{
    PushPool& p = pool();
    p.freeStack.clear();
    p.freeStack.shrink_to_fit();
    p.blocks.clear();
    p.ready = false;
}

int PushOpCode::getPoolSize()
{
    return static_cast<int>(pool().blocks.size()) * poolBlockSize;
}

int PushOpCode::getFreeCount()
{
    return static_cast<int>(pool().freeStack.size());
}

PushOpCode* PushOpCode::take(ValueObj value)
{
    PushPool& p = pool();
    if (!p.ready) {
        init(); // a caller that runs before the library's own start-up still gets a pool
    }
    if (p.freeStack.empty()) {
        grow();
    }
    PushOpCode* op = p.freeStack.back();
    p.freeStack.pop_back();
    op->m_value = std::move(value);
    return op;
}

ScriptOpCode* PushOpCode::newOpCode(ImageActor* actor)
{
    return take(ValueObj(static_cast<void*>(actor)));
}

void PushOpCode::deleteThis()
{
    m_value = ValueObj(); // lets go of a string's storage now, not at the next reuse
    pool().freeStack.push_back(this);
}

int PushOpCode::execute(ScriptThread& thread, int pc)
{
    push(thread, m_value);
    return pc + 1;
}

int PushConstOpCode::execute(ScriptThread& thread, int pc)
{
    push(thread, m_value);
    return pc + 1;
}

} // namespace corvala::script
