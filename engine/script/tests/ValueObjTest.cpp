/*
 * Checks ValueObj's conversions and comparisons with table-driven cases. Each row builds one value
 * or pair of values, and a shared loop checks every conversion or operator against the row's
 * expected result. SCOPED_TRACE names the failing row. The tables pin down truncation toward zero,
 * saturation of huge floats, NaN and void comparing false, int-float promotion and byte-order
 * string sorting.
 */
#include "engine/script/ValueObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvala::script {
namespace {

TEST(ValueObjTest, ConversionsFollowTheKind)
{
    // One row per kind, with the expected result of all four conversions. asText is empty for
    // every kind but string, so only a string value yields text.
    struct Case {
        const char* what;
        ValueObj value;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asText;
    };
    const Case cases[] = {
        {"int", ValueObj(7), 7, 7.0f, true, ""},
        {"positive float truncates", ValueObj(2.9f), 2, 2.9f, true, ""},
        {"negative float truncates toward zero", ValueObj(-2.9f), -2, -2.9f, true, ""},
        {"string reads as zero", ValueObj(std::string("12")), 0, 0.0f, false, "12"},
        {"void reads as zero", ValueObj(), 0, 0.0f, false, ""},
        {"bool", ValueObj(true), 1, 1.0f, true, ""},
    };
    for (const Case& c : cases) {
        // Every row shares the same four expectations, so the label is what tells which row
        // failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.toInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.toFloat(), c.asFloat);
        EXPECT_EQ(c.value.toBool(), c.asBool);
        EXPECT_EQ(c.value.toString(), c.asText);
    }
}

TEST(ValueObjTest, ConversionDoesNotChangeTheValue)
{
    // The value is const, and its kind is still FloatValue after toInt, so converting never
    // rewrites the stored kind or value.
    const ValueObj v(2.9f);
    EXPECT_EQ(v.toInt(), 2);
    EXPECT_FLOAT_EQ(v.toFloat(), 2.9f);
    EXPECT_EQ(v.getKind(), ValueObj::FloatValue);
}

TEST(ValueObjTest, PointerValuesNeverOwnAndOnlyPointersHaveOne)
{
    int target = 0;
    // toPtr returns the stored address unchanged, and null for int and void values. The value does
    // not own its target, so a stack int serves.
    EXPECT_EQ(ValueObj(static_cast<void*>(&target)).toPtr(), &target);
    EXPECT_EQ(ValueObj(5).toPtr(), nullptr);
    EXPECT_EQ(ValueObj().toPtr(), nullptr);
}

TEST(ValueObjTest, HugeFloatsSaturateInsteadOfOverflowing)
{
    // 1e30 is far above the int maximum of about 2.1e9, so toInt clamps to that maximum. NaN has
    // no integer value and reads as 0.
    EXPECT_EQ(ValueObj(1e30f).toInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(ValueObj(std::nanf("")).toInt(), 0);
}

enum class Op { Eq, Lt, Gt };

struct CompareCase {
    const char* what;
    ValueObj left;
    Op op;
    ValueObj right;
    bool expected;
};

TEST(ValueObjTest, ComparisonTable)
{
    // NaN feeds the rows that require every comparison with NaN to be false.
    const float nan = std::nanf("");
    // Adjacent array elements give two addresses in a known order: &objects[0] < &objects[1].
    int objects[2] = {};
    const CompareCase cases[] = {
        {"int equals float by float comparison", ValueObj(3), Op::Eq, ValueObj(3.0f), true},
        {"float on the right promotes", ValueObj(3), Op::Lt, ValueObj(3.5f), true},
        {"float on the left promotes", ValueObj(3.5f), Op::Gt, ValueObj(3), true},
        {"a float side compares as float, not truncated", ValueObj(2.9f), Op::Eq, ValueObj(2), false},
        {"int kind follows the left operand", ValueObj(2), Op::Eq, ValueObj(true), false},
        {"signed ints", ValueObj(-1), Op::Lt, ValueObj(1), true},
        {"nan is never equal", ValueObj(nan), Op::Eq, ValueObj(nan), false},
        {"nan is never less", ValueObj(nan), Op::Lt, ValueObj(1.0f), false},
        {"nan is never greater", ValueObj(1), Op::Gt, ValueObj(nan), false},
        {"void is not equal to void", ValueObj(), Op::Eq, ValueObj(), false},
        {"void is not less than void", ValueObj(), Op::Lt, ValueObj(), false},
        {"void on the left is never equal", ValueObj(), Op::Eq, ValueObj(0), false},
        {"int against void reads void as 0", ValueObj(0), Op::Eq, ValueObj(), true},
        {"false before true", ValueObj(false), Op::Lt, ValueObj(true), true},
        {"bools equal", ValueObj(true), Op::Eq, ValueObj(true), true},
        {"strings in byte order", ValueObj("abc"), Op::Lt, ValueObj("abd"), true},
        {"upper case sorts before lower case", ValueObj("B"), Op::Lt, ValueObj("a"), true},
        {"equal strings", ValueObj("x"), Op::Eq, ValueObj("x"), true},
        {"high bytes sort after ASCII", ValueObj("\xc3\xa9"), Op::Gt, ValueObj("z"), true},
        {"string against int compares texts", ValueObj("a"), Op::Gt, ValueObj(5), true},
        {"pointers by address", ValueObj(static_cast<void*>(&objects[0])), Op::Lt,
         ValueObj(static_cast<void*>(&objects[1])), true},
    };
    // Each row applies one operator only. For example, 2 == true is false because the left int
    // operand makes true read as 1. Also, void == 0 is false while 0 == void is true, so equality
    // is not symmetric.
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool result = false;
        switch (c.op) {
        case Op::Eq:
            result = c.left == c.right;
            break;
        case Op::Lt:
            result = c.left < c.right;
            break;
        case Op::Gt:
            result = c.left > c.right;
            break;
        }
        EXPECT_EQ(result, c.expected);
    }
}

} // namespace
} // namespace corvala::script
