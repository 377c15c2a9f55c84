/*
 * Out-of-line forwarders that let opcodes set and read the thread's local and global values and
 * look up labels. Each passes its arguments straight to the same-named ScriptThread member and
 * returns its result.
 */
#include "engine/script/ScriptOpCode.h"

#include "engine/script/ScriptThread.h"

namespace corvala::script {

void ScriptOpCode::setValue(ScriptThread& thread, const std::string& name, const ValueObj& value)
{
    thread.setValue(name, value);
}

bool ScriptOpCode::getValue(ScriptThread& thread, const std::string& name, ValueObj& value)
{
    return thread.getValue(name, value);
}

// The thread stores global values in its runtime environment.
void ScriptOpCode::setGlobalValue(ScriptThread& thread, const std::string& name, const ValueObj& value)
{
    thread.setGlobalValue(name, value);
}

bool ScriptOpCode::getGlobalValue(ScriptThread& thread, const std::string& name, ValueObj& value)
{
    return thread.getGlobalValue(name, value);
}

bool ScriptOpCode::getLabel(ScriptThread& thread, const std::string& name, int& pc)
{
    return thread.getLabel(name, pc);
}

} // namespace corvala::script
