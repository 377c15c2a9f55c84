/*
 * Checks the script opcodes by building short programs on a ScriptThread taken from a
 * ThreadRuntimeEnv, running them with execute and reading the stack back through ProbeOpCode,
 * which pops one value each time it runs. Opcodes come from the newOpCode factories and are added
 * by pointer through addAll, while ConstOpCode and ProbeOpCode live on the test's own stack.
 * Random cases fix the sequence with seedEngineRandom first and, where they predict a draw, read
 * std::rand directly. Position and actor cases use a fixture that puts an actor of known size on a
 * Stage of known size, so each measured coordinate can be worked out by hand.
 */
#include "engine/script/OpCodes.h"

#include "engine/script/EngineRandom.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"
#include "engine/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace corvala::script {
namespace {

using testing::addAll;
using testing::ConstOpCode;
using testing::ProbeOpCode;

// Runs ops followed by a probe once and returns every value the program left on
// its stack, top first.
std::vector<ValueObj> runAndDrain(std::initializer_list<ScriptOpCode*> ops, int leftOnStack = 1)
{
    // The probe is declared before the environment, so it is destroyed after the environment and
    // its threads.
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, ops);
    // One probe per value wanted; they run after the ops, so the first entry of the result is the
    // value that was on top.
    for (int i = 0; i < leftOnStack; ++i) {
        thread->add(probe);
    }
    // One execute call runs the whole program, since none of the programs passed here holds a
    // FrameOpCode.
    thread->execute();
    return probe.popped;
}

TEST(ArithmeticOpCodesTest, AddAndMultiplyInSinglePrecision)
{
    // 2 is pushed as an int and 0.5 as a float; a sum of 2.5 shows the int is widened rather than
    // the float truncated.
    EXPECT_FLOAT_EQ(
        runAndDrain({PushOpCode::newOpCode(2), PushOpCode::newOpCode(0.5f), AddOpCode::newOpCode()})[0].toFloat(),
        2.5f);
    // Both operands are ints, yet the product comes back with FloatValue kind.
    auto product = runAndDrain({PushOpCode::newOpCode(3), PushOpCode::newOpCode(-1), MultOpCode::newOpCode()})[0];
    EXPECT_EQ(product.getKind(), ValueObj::FloatValue);
    EXPECT_FLOAT_EQ(product.toFloat(), -3.0f);
}

TEST(ArithmeticOpCodesTest, AnOperandMissingFromTheStackRepeatsThePreviousOne)
{
    // One value on the stack: both operands of the add read 3.
    EXPECT_FLOAT_EQ(runAndDrain({PushOpCode::newOpCode(3), AddOpCode::newOpCode()})[0].toFloat(), 6.0f);
    // Nothing on the stack: the first operand stays void, so 0.
    EXPECT_FLOAT_EQ(runAndDrain({MultOpCode::newOpCode()})[0].toFloat(), 0.0f);
}

// Per the table: 0 is equality (3 equals 3.0 across int and float), 1 inequality, 2 strictly
// greater, 4 greater-or-equal, 5 less-or-equal, and 3 holds for 2 against 3; codes 7 and -1 give
// false, and two void values count as unequal under 1.
TEST(CompareOpCodeTest, OperatorCodes)
{
    struct Case {
        int op;
        ValueObj left;
        ValueObj right;
        bool expected;
    };
    const Case cases[] = {
        {0, ValueObj(3), ValueObj(3.0f), true}, {1, ValueObj(3), ValueObj(3.0f), false},
        {2, ValueObj(4), ValueObj(3), true},    {2, ValueObj(3), ValueObj(3), false},
        {3, ValueObj(2), ValueObj(3), true},    {4, ValueObj(3), ValueObj(3), true},
        {4, ValueObj(2), ValueObj(3), false},   {5, ValueObj(3), ValueObj(3), true},
        {5, ValueObj(4), ValueObj(3), false},   {7, ValueObj(3), ValueObj(3), false},
        {-1, ValueObj(3), ValueObj(3), false},  {1, ValueObj(), ValueObj(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "op " << c.op << " on " << c.left.toFloat() << ", " << c.right.toFloat());
        // right is added before left, so left sits nearer the top, just below the operator code
        // pushed after it.
        ConstOpCode right(c.right);
        ConstOpCode left(c.left);
        const auto result = runAndDrain({&right, &left, PushOpCode::newOpCode(c.op), CompareOpCode::newOpCode()});
        // The result has BoolValue kind for every code, the unknown ones included.
        EXPECT_EQ(result[0].getKind(), ValueObj::BoolValue);
        EXPECT_EQ(result[0].toBool(), c.expected);
    }
}

TEST(FlowOpCodesTest, BranchesTakenOnlyWhenTheConditionHoldsAndTheTargetExists)
{
    struct Case {
        const char* what;
        std::function<void(ScriptThread&)> addBranch; // pushes condition and target, adds the branch
        bool jumps;
    };
    // The condition comes from comparing 0 with 0 under code 0 (equal, true) or code 1 (not equal,
    // false), so each case fills opcodes 0 to 5 and the shared tail starts at 6.
    const auto byLabel = [](bool condition, const char* label) {
        return [=](ScriptThread& t) {
            addAll(t, {PushOpCode::newOpCode(0), PushOpCode::newOpCode(0), PushOpCode::newOpCode(condition ? 0 : 1),
                       CompareOpCode::newOpCode(), PushOpCode::newOpCode(label), TestAndBranchOpCode::newOpCode()});
        };
    };
    // Same shape as byLabel, but the branch target is the opcode index 9 instead of a label name.
    const auto byLine = [](bool condition) {
        return [=](ScriptThread& t) {
            addAll(t, {PushOpCode::newOpCode(0), PushOpCode::newOpCode(0), PushOpCode::newOpCode(condition ? 0 : 1),
                       CompareOpCode::newOpCode(), PushOpCode::newOpCode(9), TestAndBranchLineNoOpCode::newOpCode()});
        };
    };
    const Case cases[] = {
        {"label, true", byLabel(true, "skip"), true},
        {"label, false", byLabel(false, "skip"), false},
        {"missing label, true", byLabel(true, "nowhere"), false},
        {"line, true", byLine(true), true},
        {"line, false", byLine(false), false},
        {"goto missing label",
         [](ScriptThread& t) {
             // Four zero pushes pad this case to six opcodes as well, keeping the tail at indices
             // 6 to 8; a goto to an undefined label falls through.
             addAll(t, {PushOpCode::newOpCode(0), PushOpCode::newOpCode(0), PushOpCode::newOpCode(0),
                        PushOpCode::newOpCode(0), PushOpCode::newOpCode("nowhere"), GotoLabelOpCode::newOpCode()});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeOpCode skipped;
        ThreadRuntimeEnv env;
        ScriptThread* thread = env.newScriptThread();
        c.addBranch(*thread);                                                            // opcodes 0..5
        // The skipped probe pops the 1 only when the branch falls through; the closing frame ends
        // the call.
        addAll(*thread, {PushOpCode::newOpCode(1), &skipped, FrameOpCode::newOpCode()}); // 6..8
        // The label "skip" and the index 9 both point one past the last opcode, so a taken branch
        // ends the program before the probe. The label can be defined after the opcodes are added,
        // as it is looked up when the branch runs.
        thread->defineLabel("skip", 9);
        thread->execute();
        // An empty probe means the branch jumped; a missing label leaves the program falling
        // through, so the probe runs.
        EXPECT_EQ(skipped.popped.empty(), c.jumps);
    }
}

// FrameOpCode(3) holds the thread for three execute calls; on the fourth the push and the probe
// run and the thread stops at the trailing frame. The second pass after env.reset sees the same
// three-call wait, so the count starts over.
TEST(FrameOpCodeTest, WaitsItsCountAndRestartsAfterReset)
{
    ProbeOpCode after;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    addAll(*thread, {FrameOpCode::newOpCode(3), PushOpCode::newOpCode(1), &after, FrameOpCode::newOpCode()});
    for (int pass = 0; pass < 2; ++pass) {
        for (int call = 1; call <= 3; ++call) {
            thread->execute();
            EXPECT_TRUE(after.popped.empty()) << "pass " << pass << " call " << call;
        }
        thread->execute();
        EXPECT_EQ(after.popped.size(), 1u) << "pass " << pass << ": runs in the fourth call";
        after.popped.clear();
        // Rewinds the thread so the next pass starts again at opcode 0.
        env.reset();
    }
}

TEST(FrameOpCodeTest, ACountBelowOneHoldsTheThread)
{
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    // With a count of 0 the frame never lets the thread through, so five calls still leave it
    // unterminated.
    addAll(*thread, {FrameOpCode::newOpCode(0)});
    for (int i = 0; i < 5; ++i) {
        thread->execute();
    }
    EXPECT_FALSE(thread->isTerminated());
}

TEST(VariableOpCodesTest, DefArrayPopsItsTwoOperandsAndNothingElse)
{
    // Stack before DefArray, top first: 3, "a", 42. DefArray takes the 3 and the "a", so the 42
    // under them is what the probe finds. DefArrayOpCode::newOpCode returns a reference, hence the
    // address taken here.
    const auto left = runAndDrain({PushOpCode::newOpCode(42), PushOpCode::newOpCode("a"), PushOpCode::newOpCode(3),
                                   &DefArrayOpCode::newOpCode()});
    EXPECT_EQ(left[0].toInt(), 42);
}

TEST(RandomOpCodesTest, RandIntStaysInItsRangeAndHiBelowLoGivesLo)
{
    seedEngineRandom(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // 9 is pushed last, so it is the low bound on top with 24 as the high bound below; bounds
        // are inclusive, giving 16 values, and 400 draws under seed 7 reach all of them.
        const int v =
            runAndDrain({PushOpCode::newOpCode(24), PushOpCode::newOpCode(9), RandIntOpCode::newOpCode()})[0].toInt();
        ASSERT_GE(v, 9);
        ASSERT_LE(v, 24);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 16u);
    // Here 8 is the low bound and 3 the high bound; a high bound below the low one yields the low
    // bound, 8.
    EXPECT_EQ(runAndDrain({PushOpCode::newOpCode(3), PushOpCode::newOpCode(8), RandIntOpCode::newOpCode()})[0].toInt(),
              8);
}

TEST(RandomOpCodesTest, OneOfWithASingleChoiceDoesNotDrawARandomNumber)
{
    seedEngineRandom(11);
    // Reading the next std::rand and then reseeding gives the value the generator would produce
    // next; the same value still comes after OneOf with count 1, so that opcode drew nothing.
    const int expectedNext = std::rand();
    seedEngineRandom(11);
    EXPECT_EQ(
        runAndDrain({PushOpCode::newOpCode(5), PushOpCode::newOpCode(1), OneOfRandIntOpCode::newOpCode()})[0].toInt(),
        5);
    EXPECT_EQ(std::rand(), expectedNext);
}

TEST(RandomOpCodesTest, OneOfPicksAmongItsChoicesAndClampsItsCount)
{
    seedEngineRandom(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The count 3 is on top with the choices 10, 20 and 30 below it; 200 runs under seed 3
        // produce each of them and nothing else.
        seen.insert(runAndDrain({PushOpCode::newOpCode(30), PushOpCode::newOpCode(20), PushOpCode::newOpCode(10),
                                 PushOpCode::newOpCode(3), OneOfRandIntOpCode::newOpCode()})[0]
                        .toInt());
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
    // A count of 0 is taken as 1: the value below it is the choice.
    EXPECT_EQ(
        runAndDrain({PushOpCode::newOpCode(4), PushOpCode::newOpCode(0), OneOfRandIntOpCode::newOpCode()})[0].toInt(),
        4);
    // A count of 60 is taken as 50: ten of the sixty values stay on the stack.
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    // Sixty values go on first: ten -1s at the bottom and fifty 1s above them.
    for (int i = 0; i < 60; ++i) {
        thread->add(*PushOpCode::newOpCode(i < 10 ? -1 : 1));
    }
    // With the count taken as 50, only the fifty 1s are choices and all of them are removed, so
    // the pick is 1.
    addAll(*thread, {PushOpCode::newOpCode(60), OneOfRandIntOpCode::newOpCode()});
    // Eleven probes: the pick, then the ten -1s left behind.
    for (int i = 0; i < 11; ++i) {
        thread->add(probe);
    }
    thread->execute();
    EXPECT_EQ(probe.popped[0].toInt(), 1);
    EXPECT_EQ(
        std::count_if(probe.popped.begin() + 1, probe.popped.end(), [](const ValueObj& v) { return v.toInt() == -1; }),
        10);
}

// Replays the table against the pivot procedure, taking each pivot from the table
// itself: true when the table is one the procedure can produce.
bool followsPivotProcedure(const std::array<int, 9>& table, std::size_t& at, int lo, int hi)
{
    // at is shared through the reference, so entries read by a recursive call are consumed and the
    // caller continues after them.
    bool hasPivot = false;
    int pivot = 0;
    // Each pass either takes a new pivot, which must lie in lo..hi, or narrows the range: a pivot
    // at either end drops that end, and one inside checks lo..pivot-1 recursively and keeps
    // pivot+1..hi. A table starting with 4 splits 0..8 into 0..3, read from the entries that
    // follow, and then 5..8.
    while (lo != hi) {
        if (!hasPivot) {
            if (at >= table.size() || table[at] < lo || table[at] > hi) {
                return false;
            }
            pivot = table[at++];
            hasPivot = true;
        } else if (pivot == lo) {
            ++lo, hasPivot = false;
        } else if (pivot == hi) {
            --hi, hasPivot = false;
        } else {
            if (!followsPivotProcedure(table, at, lo, pivot - 1)) {
                return false;
            }
            lo = pivot + 1, hasPivot = false;
        }
    }
    // Once the range holds one value, the next entry must be that value, so a valid table lists
    // each number of the starting range exactly once.
    return at < table.size() && table[at++] == lo;
}

TEST(RandomOpCodesTest, EveryNineRandomPositionsCoverTheScreenOnceInPivotOrder)
{
    for (unsigned seed : {1u, 2u, 3u, 42u, 1234u}) {
        seedEngineRandom(seed);
        // The first pivot is std::rand() % 9 right after seeding, so table[0] is known before the
        // shuffle runs.
        const int firstPivot = std::rand() % 9;
        seedEngineRandom(seed);
        RandPosOpCode::newOpCode(); // reshuffles
        const std::array<int, 9> table = RandPosOpCode::getTable();
        EXPECT_EQ(table[0], firstPivot) << "seed " << seed;
        std::size_t at = 0;
        // The whole table of nine has to follow the procedure over the range 0..8.
        EXPECT_TRUE(followsPivotProcedure(table, at, 0, 8)) << "seed " << seed;
    }
}

TEST(RandomOpCodesTest, ProgramsShareOneTableSoEveryNineDrawsArePermutations)
{
    seedEngineRandom(99);
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    ScriptThread* first = env.newScriptThread();
    ScriptThread* second = env.newScriptThread();
    for (int i = 0; i < 5; ++i) {
        addAll(*first, {RandPosOpCode::newOpCode(), &probe});
    }
    for (int i = 0; i < 22; ++i) {
        addAll(*second, {RandPosOpCode::newOpCode(), &probe});
    }
    // The first program draws five positions and the second twenty-two; the first group of nine
    // spans both programs, so it is a permutation only if both read one table.
    first->execute();
    second->execute();
    // 27 draws make exactly three full groups of nine.
    ASSERT_EQ(probe.popped.size(), 27u);
    for (int group = 0; group < 3; ++group) {
        std::set<int> positions;
        for (int i = 0; i < 9; ++i) {
            positions.insert(probe.popped[static_cast<std::size_t>(group * 9 + i)].toInt());
        }
        EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "group " << group;
    }
}

TEST(CycleCentroidPosOpCodeTest, StepsThroughItsListAndRestartsOnReset)
{
    ProbeOpCode probe;
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    // One position per frame, forever.
    addAll(*thread, {CycleCentroidPosOpCode::newOpCode({TopLeft, TopRight, BottomLeft, BottomRight}, 1, 6), &probe,
                     FrameOpCode::newOpCode(), PushOpCode::newOpCode(0), GotoOpCode::newOpCode()});
    // The program pushes a position, waits one frame and jumps back to 0, so each execute call
    // yields exactly one value.
    for (int i = 0; i < 4; ++i) {
        thread->execute();
    }
    // After env.reset the next value is 6 again, the first value of the four calls, so the
    // opcode's place in its list goes back to the start.
    env.reset();
    thread->execute();
    std::vector<int> got;
    for (const ValueObj& v : probe.popped) {
        got.push_back(v.toInt());
    }
    EXPECT_EQ(got, (std::vector<int>{6, 8, 6, 8, 6}));
}

TEST(CycleCentroidPosOpCodeTest, EmptyListPushesCenterAndStartsWrap)
{
    // The programs give the opcodes up when they are destroyed.
    EXPECT_EQ(runAndDrain({CycleCentroidPosOpCode::newOpCode({}, 3, 1)})[0].toInt(), 0);
    // With -1 as the first number and a two-entry list, the value pushed is TopRight, the list's
    // last entry.
    EXPECT_EQ(runAndDrain({CycleCentroidPosOpCode::newOpCode({TopLeft, TopRight}, -1, 1)})[0].toInt(), TopRight);
}

// A stage of 800 x 600 with margins of 20 and one 201 x 101 actor, the shape the
// position opcodes measure.
class ActorOpCodesTest : public ::testing::Test {
protected:
    // Odd actor sizes show how halves round: 201 and 101 give half sizes of 100 and 50.
    void SetUp() override
    {
        stage.setStageDimension(800, 600);
        stage.setMargins(20, 20, 20, 20);
        thread = env.newScriptThread();
        actor = std::make_unique<ImageActor>(*thread);
        actor->setDimension(201, 101);
        stage.addActor(actor.get());
    }

    // Probes go after the ops, one per value wanted; env.emptyScripts then removes the opcodes so
    // the next run on the same thread starts with an empty program.
    std::vector<ValueObj> run(std::initializer_list<ScriptOpCode*> ops, int values)
    {
        addAll(*thread, ops);
        ProbeOpCode probe;
        for (int i = 0; i < values; ++i) {
            thread->add(probe);
        }
        thread->execute();
        env.emptyScripts();
        return probe.popped;
    }

    Stage stage;
    ThreadRuntimeEnv env;
    ScriptThread* thread = nullptr;
    std::unique_ptr<ImageActor> actor;
};

TEST_F(ActorOpCodesTest, PositionsAreMeasuredOnTheActorsStage)
{
    // TopLeft: x is the left margin 20 plus half the width 100, y the top margin 20 plus half the
    // height 50.
    auto xy = run({PushOpCode::newOpCode(static_cast<int>(TopLeft)), CalcCentroidPosOpCode::newOpCode()}, 2);
    EXPECT_EQ(xy[0].toInt(), 120); // x on top
    EXPECT_EQ(xy[1].toInt(), 70);
    // At 200 x 100, the factor 0.5 lands halfway between OffLeft and Center: 150 lies halfway
    // between -100 and 400, and both ends share y 300.
    actor->setDimension(200, 100);
    xy = run({PushOpCode::newOpCode(0.5f), PushOpCode::newOpCode(static_cast<int>(Center)),
              PushOpCode::newOpCode(static_cast<int>(OffLeft)), InterpolateCentroidPosOpCode::newOpCode()},
             2);
    EXPECT_EQ(xy[0].toInt(), 150);
    EXPECT_EQ(xy[1].toInt(), 300);
}

TEST_F(ActorOpCodesTest, ActorInstructionsActOnTheActor)
{
    // Place takes the actor on top and the two numbers below it: the 44 nearer the top becomes x
    // and the 33 becomes y.
    run({PushOpCode::newOpCode(33), PushOpCode::newOpCode(44), PushOpCode::newOpCode(actor.get()),
         PlaceOpCode::newOpCode(), PushOpCode::newOpCode(actor.get()), OnStageOpCode::newOpCode(),
         PushOpCode::newOpCode(actor.get()), PushOpCode::newOpCode(150), SetOpacityOpCode::newOpCode(),
         PushOpCode::newOpCode(actor.get()), PushOpCode::newOpCode(2.5f), SetScaleOpCode::newOpCode()},
        0);
    EXPECT_EQ(actor->getPosition(), Position(44, 33));
    EXPECT_EQ(stage.getOnStage().size(), 1u);
    EXPECT_EQ(static_cast<int>(actor->getOpacity()), 100) << "opacity is clamped into 0..100";
    float sx = 0, sy = 0;
    actor->getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2.5f);
    EXPECT_FLOAT_EQ(sy, 2.5f);
    // OffStage given the int 7 instead of an actor runs as well; the stage still ends with no
    // actor on it.
    run({PushOpCode::newOpCode(actor.get()), OffStageOpCode::newOpCode(), PushOpCode::newOpCode(7),
         OffStageOpCode::newOpCode()},
        0);
    EXPECT_TRUE(stage.getOnStage().empty());
}

} // namespace
} // namespace corvala::script
