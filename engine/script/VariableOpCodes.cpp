#include "engine/script/OpCodes.h"

namespace corvala::script {

GetValueOpCode GetValueOpCode::theOpCode;
SetValueOpCode SetValueOpCode::theOpCode;
GetGlobalValueOpCode GetGlobalValueOpCode::theOpCode;
SetGlobalValueOpCode SetGlobalValueOpCode::theOpCode;
DefArrayOpCode DefArrayOpCode::theOpCode;

// An unset variable reads as void, which behaves as 0, 0.0 and false.

int GetValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ValueObj value;
    getValue(thread, v.toString(), value);
    push(thread, value);
    return pc + 1;
}

int SetValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const std::string name = v.toString();
    pop(thread, v);
    setValue(thread, name, v);
    return pc + 1;
}

int GetGlobalValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ValueObj value;
    getGlobalValue(thread, v.toString(), value);
    push(thread, value);
    return pc + 1;
}

int SetGlobalValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const std::string name = v.toString();
    pop(thread, v);
    setGlobalValue(thread, name, v);
    return pc + 1;
}

int DefArrayOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    pop(thread, v);
    return pc + 1;
}

} // namespace corvala::script
