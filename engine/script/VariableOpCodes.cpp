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
    getValue(thread, v.getText(), value);
    push(thread, std::move(value));
    return pc + 1;
}

int SetValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ValueObj name = v; // a copy: a missing next operand repeats it
    pop(thread, v);
    setValue(thread, name.getText(), v);
    return pc + 1;
}

int GetGlobalValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ValueObj value;
    getGlobalValue(thread, v.getText(), value);
    push(thread, std::move(value));
    return pc + 1;
}

int SetGlobalValueOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ValueObj name = v; // a copy: a missing next operand repeats it
    pop(thread, v);
    setGlobalValue(thread, name.getText(), v);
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
