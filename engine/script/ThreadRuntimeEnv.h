#pragma once

#include "engine/script/ValueObj.h"
#include "engine/script/VariableTable.h"

#include <memory>
#include <string>
#include <vector>

namespace corvala::script {

class ScriptThread;

// Owns every script thread of one show and the show-wide global variables.
class ThreadRuntimeEnv {
public:
    ThreadRuntimeEnv();
    ~ThreadRuntimeEnv();
    ThreadRuntimeEnv(const ThreadRuntimeEnv&) = delete;
    ThreadRuntimeEnv& operator=(const ThreadRuntimeEnv&) = delete;

    ScriptThread* newScriptThread();
    void initGlobalValue(const std::string& name, const ValueObj& value) { setValue(name, value); }

    // Rewinds every thread; globals do not survive a rewind.
    void reset();
    // Empties every program; the threads stay.
    void emptyScripts();
    // Destroys every thread.
    void deleteScripts();

    int getNumThreads() const { return static_cast<int>(m_threads.size()); }

private:
    friend class ScriptThread;

    void setValue(const std::string& name, const ValueObj& value) { m_globals.set(name, value); }
    bool getValue(const std::string& name, ValueObj& value) const { return m_globals.get(name, value); }
    void purgeGlobalMem() { m_globals.clear(); }

    struct ThreadDeleter {
        void operator()(ScriptThread* thread) const;
    };

    std::vector<std::unique_ptr<ScriptThread, ThreadDeleter>> m_threads;
    VariableTable m_globals;
};

} // namespace corvala::script
