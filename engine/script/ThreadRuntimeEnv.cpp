/*
 * Creates script threads, which only it may construct and destroy, and clears the global variables
 * after every bulk operation on them.
 */
#include "engine/script/ThreadRuntimeEnv.h"

#include "engine/script/ScriptThread.h"

namespace corvala::script {

void ThreadRuntimeEnv::ThreadDeleter::operator()(ScriptThread* thread) const
{
    // Friendship with ScriptThread lets this deleter reach its private destructor.
    delete thread;
}

ThreadRuntimeEnv::ThreadRuntimeEnv() = default;

ThreadRuntimeEnv::~ThreadRuntimeEnv()
{
    deleteScripts();
}

ScriptThread* ThreadRuntimeEnv::newScriptThread()
{
    // The thread keeps a reference to this environment, which is how it reaches the globals.
    m_threads.emplace_back(new ScriptThread(*this));
    return m_threads.back().get();
}

void ThreadRuntimeEnv::reset()
{
    for (auto& thread : m_threads) {
        thread->reset();
    }
    purgeGlobalMem();
}

void ThreadRuntimeEnv::emptyScripts()
{
    for (auto& thread : m_threads) {
        thread->removeAll();
    }
    purgeGlobalMem();
}

void ThreadRuntimeEnv::deleteScripts()
{
    m_threads.clear();
    purgeGlobalMem();
}

} // namespace corvala::script
