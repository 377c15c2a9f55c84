/*
 * Implements the arithmetic and comparison opcodes: each pops its operands from the thread's
 * stack, pushes one result and continues at pc + 1.
 */
#include "engine/script/OpCodes.h"

namespace corvala::script {

AddOpCode AddOpCode::theOpCode;
MultOpCode MultOpCode::theOpCode;
CompareOpCode CompareOpCode::theOpCode;

// Each operand is popped into the same value, so an operand that finds the stack
// empty repeats the one before it.

int AddOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const float a = v.toFloat();
    pop(thread, v);
    const float b = v.toFloat();
    // b, the operand popped second, is the left-hand side, so pushing 2 then 3 gives 2 + 3.
    push(thread, ValueObj(b + a));
    return pc + 1;
}

int MultOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const float a = v.toFloat();
    pop(thread, v);
    const float b = v.toFloat();
    push(thread, ValueObj(b * a));
    return pc + 1;
}

int CompareOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const int op = v.toInt();
    pop(thread, v);
    // Copied because v is reused for the next pop, which would otherwise overwrite the left
    // operand.
    const ValueObj left = v;
    pop(thread, v);
    // A reference is enough here since v is not popped into again.
    const ValueObj& right = v;
    bool result = false;
    switch (op) {
    case 0:
        result = left == right;
        break;
    case 1:
        result = !(left == right);
        break;
    case 2:
        result = left > right;
        break;
    case 3:
        result = left < right;
        break;
    case 4:
        // Built from ValueObj's > and == only, so no >= or <= operator is needed on values.
        result = left > right || left == right;
        break;
    case 5:
        result = left < right || left == right;
        break;
    // Unknown codes give false; for example op 7 on 5 and 3 pushes false.
    default:
        result = false;
        break;
    }
    push(thread, ValueObj(result));
    return pc + 1;
}

} // namespace corvala::script
