/*
 * Checks the pool that PushOpCode::newOpCode draws from: it is filled before the first test, grows
 * by one block of poolBlockSize when it runs out, and deleteThis gives an object back, which is
 * then the next one handed out. Objects from PushConstOpCode::newOpCode are never returned to it.
 */
#include "engine/script/PushOpCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvala::script {
namespace {

TEST(PushOpCodePoolTest, GrowsByOneBlockWhenEmpty)
{
    const int sizeBefore = PushOpCode::getPoolSize();
    const int freeBefore = PushOpCode::getFreeCount();
    ASSERT_GE(sizeBefore, PushOpCode::poolBlockSize) << "the pool exists from library load";
    std::vector<ScriptOpCode*> taken;
    // Taking one more than is free forces exactly one growth, leaving poolBlockSize - 1 free.
    for (int i = 0; i <= freeBefore; ++i) { // one more than is free
        taken.push_back(PushOpCode::newOpCode(i));
    }
    EXPECT_EQ(PushOpCode::getPoolSize(), sizeBefore + PushOpCode::poolBlockSize);
    EXPECT_EQ(PushOpCode::getFreeCount(), PushOpCode::poolBlockSize - 1);
    for (ScriptOpCode* op : taken) {
        op->deleteThis();
    }
    // Giving all back leaves the added block free as well; the pool does not shrink.
    EXPECT_EQ(PushOpCode::getFreeCount(), freeBefore + PushOpCode::poolBlockSize);
}

TEST(PushOpCodePoolTest, TheObjectGivenBackIsTheNextHandedOut)
{
    ScriptOpCode* first = PushOpCode::newOpCode(1);
    ScriptOpCode* second = PushOpCode::newOpCode("text");
    EXPECT_NE(first, second);
    second->deleteThis();
    ScriptOpCode* again = PushOpCode::newOpCode(2.0f);
    EXPECT_EQ(again, second);
    again->deleteThis();
    first->deleteThis();
}

TEST(PushOpCodePoolTest, ConstantsAreNeverGivenBackToThePool)
{
    const int freeBefore = PushOpCode::getFreeCount();
    auto constant = PushConstOpCode::newOpCode(ValueObj(100));
    constant->deleteThis();
    constant->deleteThis();
    EXPECT_EQ(PushOpCode::getFreeCount(), freeBefore);
    EXPECT_EQ(constant->getValue().toInt(), 100);
}

} // namespace
} // namespace corvala::script
