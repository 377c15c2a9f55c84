#pragma once

namespace corvala::compiler {

class ProgramWriter;

// The opcode blocks that animate an actor's entry and exit for each of the
// effect codes over n frames. Every animated effect is a counted loop that runs
// once per frame and sets position, opacity and scale from its counter; combined
// effects run their parts one after another in the same pass.
class TransitionEffects {
public:
    // Nothing is written for n of 0 or less, or for an unknown code.
    static void writeTransitionIn(ProgramWriter& w, int code, int n);
    static void writeTransitionOut(ProgramWriter& w, int code, int n);
};

} // namespace corvala::compiler
