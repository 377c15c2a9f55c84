/*
 * Checks how a ScriptThread runs its opcodes: one execute call runs until a FrameOpCode stops it
 * or the program ends, jumps go by index or by label, and a jump outside the program ends it. It
 * also covers what ThreadRuntimeEnv does to its threads: reset rewinds them and drops locals and
 * globals but keeps opcodes and labels, emptyScripts clears the programs, and deleteScripts
 * removes the threads.
 */
#include "engine/script/ScriptThread.h"

#include "engine/script/OpCodes.h"
#include "engine/script/ThreadRuntimeEnv.h"
#include "engine/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace corvala::script {
namespace {

using testing::addAll;
using testing::ProbeOpCode;

TEST(ScriptThreadTest, EmptyProgramIsTerminatedFromTheStart)
{
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    EXPECT_TRUE(thread->isTerminated());
    // Executing an empty program changes nothing; it stays terminated.
    thread->execute();
    EXPECT_TRUE(thread->isTerminated());
}

TEST(ScriptThreadTest, ProgramWithoutFramesRunsToItsEndInOneCall)
{
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, {PushOpCode::newOpCode(2), PushOpCode::newOpCode(3), AddOpCode::newOpCode(), &probe});
    thread->execute();
    EXPECT_TRUE(thread->isTerminated());
    ASSERT_EQ(probe.popped.size(), 1u);
    EXPECT_FLOAT_EQ(probe.popped[0].toFloat(), 5.0f);
}

TEST(ScriptThreadTest, EachFrameOpcodeTakesOneCall)
{
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, {FrameOpCode::newOpCode(), FrameOpCode::newOpCode(), FrameOpCode::newOpCode()});
    // Each call stops at the next frame; the thread ends only once the third call has passed the
    // last one.
    for (int call = 1; call <= 3; ++call) {
        EXPECT_FALSE(thread->isTerminated()) << "before call " << call;
        thread->execute();
    }
    EXPECT_TRUE(thread->isTerminated());
}

TEST(ScriptThreadTest, InsertIsRefusedBelowThePcAndBeyondTheEnd)
{
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, {FrameOpCode::newOpCode(), FrameOpCode::newOpCode()});
    thread->execute(); // pc is now 1
    // Insertion below the current pc is refused, as is index 3 past the end of the two-opcode
    // program; inserting at the pc itself is accepted and the count grows to 3.
    EXPECT_FALSE(thread->insert(0, *AddOpCode::newOpCode()));
    EXPECT_FALSE(thread->insert(3, *AddOpCode::newOpCode()));
    EXPECT_EQ(thread->getNumOpCodes(), 2);
    EXPECT_TRUE(thread->insert(1, DefArrayOpCode::newOpCode()));
    EXPECT_EQ(thread->getNumOpCodes(), 3);
}

TEST(ScriptThreadTest, TheFirstDefinitionOfALabelWins)
{
    ProbeOpCode first;
    ProbeOpCode second;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    // 0 push label, 1 goto label, 2 push 1, 3 probe first, 4 push 2, 5 probe second
    addAll(*thread, {PushOpCode::newOpCode("L"), GotoLabelOpCode::newOpCode(), PushOpCode::newOpCode(1), &first,
                     PushOpCode::newOpCode(2), &second});
    // Defined to 4 first and 2 second; the goto lands on 4, so first never runs and second pops
    // the 2.
    thread->defineLabel("L", 4);
    thread->defineLabel("L", 2);
    thread->execute();
    EXPECT_TRUE(first.popped.empty());
    ASSERT_EQ(second.popped.size(), 1u);
    EXPECT_EQ(second.popped[0].toInt(), 2);
}

TEST(ScriptThreadTest, JumpsOutsideTheProgramEndIt)
{
    for (int target : {-1, 99}) {
        ProbeOpCode probe;
        ThreadRuntimeEnv env;
        ScriptThread* thread = env.newScriptThread();
        // The goto takes its target index from the stack; -1 and 99 both lie outside the three
        // opcodes.
        addAll(*thread, {PushOpCode::newOpCode(target), GotoOpCode::newOpCode(), &probe});
        thread->execute();
        EXPECT_TRUE(thread->isTerminated()) << target;
        EXPECT_TRUE(probe.popped.empty()) << target;
    }
}

TEST(ScriptThreadTest, ResetForgetsLocalsButKeepsLabelsAndProgram)
{
    ProbeOpCode before;
    ProbeOpCode after;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    // Reads "v", sets it to 7, reads it again, then jumps over a long wait by label.
    addAll(*thread, {PushOpCode::newOpCode("v"), GetValueOpCode::newOpCode(), &before, PushOpCode::newOpCode(7),
                     PushOpCode::newOpCode("v"), SetValueOpCode::newOpCode(), PushOpCode::newOpCode("v"),
                     GetValueOpCode::newOpCode(), &after, PushOpCode::newOpCode("end"), GotoLabelOpCode::newOpCode(),
                     FrameOpCode::newOpCode(50)});
    // 12 is one past the last opcode, so the jump ends the program before the 50-frame wait can
    // hold it.
    thread->defineLabel("end", 12);
    for (int run = 0; run < 2; ++run) {
        thread->execute();
        EXPECT_TRUE(thread->isTerminated()) << "run " << run << ": the label resolves";
        // Rewinds the thread so the next run starts again from opcode 0.
        env.reset();
    }
    ASSERT_EQ(before.popped.size(), 2u);
    ASSERT_EQ(after.popped.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        // Each run first reads "v" as void: the 7 set in run 0 did not survive the reset.
        EXPECT_EQ(before.popped[run].getKind(), ValueObj::VoidValue) << "run " << run;
        EXPECT_EQ(after.popped[run].toInt(), 7) << "run " << run;
    }
}

TEST(ScriptThreadTest, GlobalsAreSharedAndGoneAfterEnvReset)
{
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    env.initGlobalValue("g", ValueObj(5));
    ScriptThread* writer = env.newScriptThread();
    ScriptThread* reader = env.newScriptThread();
    addAll(*writer, {PushOpCode::newOpCode(9), PushOpCode::newOpCode("g"), SetGlobalValueOpCode::newOpCode()});
    // The reader reads "g" once per frame.
    addAll(*reader, {PushOpCode::newOpCode("g"), GetGlobalValueOpCode::newOpCode(), &probe, FrameOpCode::newOpCode(),
                     PushOpCode::newOpCode(0), GotoOpCode::newOpCode()});
    // Order matters: the reader sees the initial 5, the writer sets 9, the reader's next frame
    // sees 9, and after the reset even the value from initGlobalValue is gone.
    reader->execute();
    writer->execute();
    reader->execute();
    env.reset();
    reader->execute();
    ASSERT_EQ(probe.popped.size(), 3u);
    EXPECT_EQ(probe.popped[0].toInt(), 5);
    EXPECT_EQ(probe.popped[1].toInt(), 9);
    EXPECT_EQ(probe.popped[2].getKind(), ValueObj::VoidValue) << "globals do not survive a rewind";
}

TEST(ScriptThreadTest, EmptyScriptsGivesOpcodesBackAndKeepsThreads)
{
    const int freeBefore = PushOpCode::getFreeCount();
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, {PushOpCode::newOpCode(1), PushOpCode::newOpCode(2), FrameOpCode::newOpCode(4)});
    // Building the program takes two push opcodes from the pool; emptyScripts returns them and
    // keeps the thread, now with no opcodes.
    EXPECT_EQ(PushOpCode::getFreeCount(), freeBefore - 2);
    env.emptyScripts();
    EXPECT_EQ(PushOpCode::getFreeCount(), freeBefore);
    EXPECT_EQ(env.getNumThreads(), 1);
    EXPECT_EQ(thread->getNumOpCodes(), 0);
    // deleteScripts removes the thread itself.
    env.deleteScripts();
    EXPECT_EQ(env.getNumThreads(), 0);
}

} // namespace
} // namespace corvala::script
