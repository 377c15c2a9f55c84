/*
 * Checks the byte layout that AutoShowParams::Serialize writes and reads through a ByteArchive,
 * and the rules a load keeps: a short block is refused and leaves the object unchanged,
 * out-of-range values are clamped, and the position list holds at most nine entries. The helpers
 * build the default block by hand so that a test can patch any field at its known offset. The last
 * test covers showLength, the running time of a show computed from an Info snapshot.
 */
#include "engine/compiler/AutoShowParams.h"
#include "engine/compiler/ShowLength.h"

#include "base/ByteArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace corvala::compiler {
namespace {

// The same Serialize call writes into a default-built archive here and, in load, reads from an
// archive built over a byte buffer, returning whether the read succeeded.
std::vector<std::uint8_t> serialize(AutoShowParams& params)
{
    ByteArchive ar;
    params.Serialize(ar);
    return ar.buffer();
}

bool load(AutoShowParams& params, const std::vector<std::uint8_t>& bytes)
{
    ByteArchive ar(bytes.data(), bytes.size());
    return params.Serialize(ar);
}

// Lowest byte first, so 50 becomes 0x32 0x00 0x00 0x00 and -4 becomes 0xFC 0xFF 0xFF 0xFF.
void putI32(std::vector<std::uint8_t>& out, std::int32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}

// memcpy carries the float's bit pattern unchanged, so 4.0f is stored as its single-precision bits
// rather than as a converted integer.
void putFloat(std::vector<std::uint8_t>& out, float f)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    putI32(out, bits);
}

// The block of a default object, written out field by field.
std::vector<std::uint8_t> defaultBlock()
{
    // The offsets are as follows. Eleven ints fill bytes 0 to 43 and the first 12 flag bytes fill
    // 44 to 55. Floats sit at 56 and 60 and the group size at 64. Then come a byte at 68, three
    // ints at 69 to 80, a byte at 81, the two-byte position count at 82 and the single position at
    // 84. From 88 follow a float, 12 more flag bytes, a float and a closing byte, for 109 in all.
    std::vector<std::uint8_t> b;
    for (int v : {1, 1, 50, 0, 0, 10000, 0, 10000, 1024, 768, 23}) {
        putI32(b, v);
    }
    const std::uint8_t effects[12] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), effects, effects + 12);
    putFloat(b, 4.0f);
    putFloat(b, 2.0f);
    putI32(b, 1);
    b.push_back(1);
    for (int v : {1, 100, 100}) {
        putI32(b, v);
    }
    b.push_back(0);
    b.push_back(1); // position count, two bytes
    b.push_back(0);
    putI32(b, 0);
    putFloat(b, 2.0f);
    b.insert(b.end(), effects, effects + 12);
    putFloat(b, 2.0f);
    b.push_back(1);
    return b;
}

TEST(AutoShowParamsTest, DefaultObjectSerializesToTheKnownBlock)
{
    AutoShowParams params;
    const auto bytes = serialize(params);
    EXPECT_EQ(bytes.size(), 109u);
    EXPECT_EQ(bytes, defaultBlock());
}

TEST(AutoShowParamsTest, RoundTripKeepsEveryFieldAndTheRefreshRate)
{
    AutoShowParams original;
    original.setImageQuality(AutoShowTypes::BestQuality);
    original.setFramesPerSec(120);
    original.setMargin(7);
    original.setViewportAsPct(script::Rect{100, 200, 9000, 9500});
    original.setTargetFsMode(script::D3DDISPLAYMODE{1920, 1080, 75, 22});
    original.setTransInEffect(AutoShowTypes::EffectFade, true);
    original.setTransOutEffect(AutoShowTypes::EffectSlide, false);
    original.setTransOutEffect(AutoShowTypes::EffectSlideFadeScaleDown, true);
    original.setTransInDelay(4.1f);
    original.setTransInDuration(0.0f);
    original.setNumImagesPerInterval(3);
    original.setTransInFront(false);
    original.setStaticScaleOptions({AutoShowTypes::FitFraction, 333, 667});
    original.clearAllPositions();
    for (auto p : {script::TopLeft, script::BottomRight, script::Center}) {
        original.addPosition(p);
    }
    original.setOnStageDuration(6.3f);
    original.setTransOutDuration(1.4f);
    original.setRepeatShow(false);

    const auto bytes = serialize(original);
    // Without positions the block is 105 bytes and each position adds 4, so the default's one
    // position gives 109 and three give 117.
    EXPECT_EQ(bytes.size(), 105u + 4 * 3);

    AutoShowParams loaded;
    // The preset refresh rate of 60 must survive the load while width, height and format come from
    // the block, because the block keeps only three mode ints (1024, 768, 23 at offsets 32 to 40
    // in the default).
    loaded.setTargetFsMode(script::D3DDISPLAYMODE{800, 600, 60, 23});
    ASSERT_TRUE(load(loaded, bytes));
    EXPECT_EQ(serialize(loaded), bytes);
    EXPECT_EQ(loaded.getTargetFsMode(), (script::D3DDISPLAYMODE{1920, 1080, 60, 22})) << "refresh rate is not stored";
    EXPECT_EQ(loaded.getNumOrderedPositions(), 3);
    EXPECT_EQ(loaded.getPosition(2), script::BottomRight);
    EXPECT_EQ(loaded.getInfo().numPositions, 3);
    EXPECT_FLOAT_EQ(loaded.getTransInDelay(), 4.1f);
}

TEST(AutoShowParamsTest, LargePositionCountsUseTheLongCountForm)
{
    ByteArchive ar;
    // 65535 needs the long form: the 0xFFFF escape followed by the value in four little-endian
    // bytes. 3 fits the short two-byte form.
    ar.writeCount(65535);
    ar.writeCount(3);
    EXPECT_EQ(ar.buffer(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 3, 0}));
    ByteArchive in(ar.buffer().data(), ar.buffer().size());
    std::uint32_t a = 0, b = 0;
    EXPECT_TRUE(in.readCount(a));
    EXPECT_TRUE(in.readCount(b));
    EXPECT_EQ(a, 65535u);
    EXPECT_EQ(b, 3u);
}

TEST(AutoShowParamsTest, TruncatedBlocksAreRefusedAndChangeNothing)
{
    AutoShowParams reference;
    reference.setFramesPerSec(25);
    const auto expected = serialize(reference);
    const auto block = defaultBlock();
    // Cut points: 0 and 3 end inside the first int, 60 stops just before the float at 60, 72 falls
    // inside the int starting at 69, and size - 1 drops only the final byte.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{60}, std::size_t{72}, block.size() - 1}) {
        AutoShowParams params;
        params.setFramesPerSec(25);
        std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(load(params, cut)) << size;
        // The object still serializes like the 25 fps reference, so a refused load changed no
        // field.
        EXPECT_EQ(serialize(params), expected) << size;
    }
}

TEST(AutoShowParamsTest, DamagedValuesAreClampedIntoTheirRanges)
{
    struct Case {
        const char* what;
        std::size_t offset; // of a 4-byte field in the default block
        std::int32_t value;
        std::function<bool(const AutoShowParams&)> holds;
    };
    const Case cases[] = {
        {"frame rate too high", 8, 5000, [](const AutoShowParams& p) { return p.getFramesPerSec() == 120; }},
        {"frame rate zero", 8, 0, [](const AutoShowParams& p) { return p.getFramesPerSec() == 10; }},
        {"margin negative", 12, -4, [](const AutoShowParams& p) { return p.getMargin() == 0; }},
        {"quality unknown", 4, 9, [](const AutoShowParams& p) { return p.getImageQuality() == 2; }},
        {"viewport beyond 100 %", 20, 99999,
         [](const AutoShowParams& p) {
             script::Rect vp;
             p.getViewportAsPct(vp);
             return vp.right == 10000;
         }},
        {"no pictures per group", 64, 0, [](const AutoShowParams& p) { return p.getNumImagesPerInterval() == 1; }},
        {"a large group is kept", 64, 1000,
         [](const AutoShowParams& p) { return p.getNumImagesPerInterval() == 1000; }},
        {"negative delay", 56, static_cast<std::int32_t>(0xBF800000u), // -1.0f
         [](const AutoShowParams& p) { return p.getTransInDelay() == 0.0f; }},
        {"NaN duration", 60, static_cast<std::int32_t>(0x7FC00000u),
         [](const AutoShowParams& p) { return p.getTransInDuration() == 0.0f; }},
        {"position off screen", 84, 17, [](const AutoShowParams& p) { return p.getPosition(1) == script::Center; }},
    };
    // getPosition counts from 1 (in the round trip, getPosition(2) is the second position added),
    // so getPosition(1) reads the value patched at offset 84.
    for (const Case& c : cases) {
        // Each case writes one little-endian int into a fresh default block. The load must still
        // succeed and the lambda checks the clamped result: a frame rate of 5000 at offset 8 reads
        // back as 120, and 0 reads back as 10.
        auto block = defaultBlock();
        for (int i = 0; i < 4; ++i) {
            block[c.offset + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.value) >> (8 * i));
        }
        AutoShowParams params;
        ASSERT_TRUE(load(params, block)) << c.what;
        EXPECT_TRUE(c.holds(params)) << c.what;
    }
}

TEST(AutoShowParamsTest, MorePositionsThanTheScreenHasKeepTheFirstNine)
{
    auto block = defaultBlock();
    // Replace the count (offset 82) and the one position with twelve positions.
    std::vector<std::uint8_t> tail(block.begin() + 88, block.end());
    // Everything before the count at 82 stays; the bytes after the old position were saved in
    // tail.
    block.resize(82);
    // Twelve in the short two-byte count form: 12, 0.
    block.push_back(12);
    block.push_back(0);
    for (int i = 0; i < 12; ++i) {
        // i % 9 keeps every stored value between 0 and 8.
        putI32(block, i % 9);
    }
    block.insert(block.end(), tail.begin(), tail.end());
    AutoShowParams params;
    ASSERT_TRUE(load(params, block));
    // Only nine are kept, but all twelve are consumed.
    EXPECT_EQ(params.getNumOrderedPositions(), 9);
    EXPECT_TRUE(params.getRepeatShow()) << "the fields after the list are still read in step";

    // A count the block cannot hold is refused without allocating for it.
    auto huge = defaultBlock();
    // 0xFF 0xFF at 82 selects the long form, and the inserted bytes make the count 0x7FFFFFFF, far
    // beyond the bytes that remain.
    huge[82] = 0xFF;
    huge[83] = 0xFF;
    huge.insert(huge.begin() + 84, {0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(load(params, huge));
}

TEST(AutoShowParamsTest, InfoSnapshotRoundTripsAndTracksPositions)
{
    AutoShowParams params;
    params.clearAllPositions();
    EXPECT_EQ(params.getNumOrderedPositions(), 0);
    EXPECT_EQ(params.getInfo().numPositions, 0);
    params.addPosition(script::TopRight);
    params.addPosition(script::BottomLeft);
    params.setTransInFront(false);
    const auto before = serialize(params);
    AutoShowParams copy;
    // Copying through getInfo and setInfo reproduces the exact serialized bytes, both into a fresh
    // object and back into the same one.
    copy.setInfo(params.getInfo());
    EXPECT_EQ(serialize(copy), before);
    params.setInfo(params.getInfo());
    EXPECT_EQ(serialize(params), before);
    // Two positions plus twelve more stop at nine.
    for (int i = 0; i < 12; ++i) {
        params.addPosition(script::Center);
    }
    EXPECT_EQ(params.getNumOrderedPositions(), 9) << "one slot per on-screen position";
}

TEST(AutoShowParamsTest, DefaultsAndLabels)
{
    const AutoShowParams::Info info;
    EXPECT_EQ(info.imageQuality, AutoShowTypes::GoodQuality);
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 50);
    EXPECT_TRUE(info.transInEffects[AutoShowTypes::EffectSlide]);
    EXPECT_FALSE(info.transInEffects[AutoShowTypes::EffectFade]);
    EXPECT_STREQ(AutoShowTypes::getTransInLabel(AutoShowTypes::EffectSlideFadeScaleUp), "Slide, Scale Up, and Fade In");
    EXPECT_STREQ(AutoShowTypes::getTransOutLabel(AutoShowTypes::EffectSlideFadeScaleUp),
                 "Slide, Scale Up and Fade Out");
    EXPECT_STREQ(AutoShowTypes::getTransOutLabel(AutoShowTypes::EffectCut), "Disappear");
}

} // namespace
} // namespace corvala::compiler

namespace corvala::compiler {
namespace {

TEST(ShowLengthTest, GroupsComeEveryIntervalAndTheLastOneStaysItsTime)
{
    struct Case {
        int pictures;
        int perGroup;
        float interval;
        float in, on, out;
        double length;
    };
    // The expected lengths fit (groups - 1) x interval plus the larger of interval and in + on +
    // out. Ten pictures in threes make 4 groups, so 3 x 2 + max(2, 4) = 10. The third case gives 2
    // x 5 + max(5, 3) = 15, and zero pictures give 0.
    const Case cases[] = {
        {10, 3, 2.0f, 1.0f, 2.0f, 1.0f, 10.0}, // four groups: 3 intervals, then the last one's 4 s
        {3, 1, 4.0f, 2.0f, 2.0f, 2.0f, 14.0},  // the defaults: 2 intervals and 6 s
        {3, 1, 5.0f, 1.0f, 1.0f, 1.0f, 15.0},  // groups further apart than one stays
        {0, 1, 4.0f, 2.0f, 2.0f, 2.0f, 0.0},   {12, 12, 4.0f, 2.0f, 2.0f, 2.0f, 6.0},
    };
    for (const Case& c : cases) {
        AutoShowParams::Info info;
        info.numImagesPerInterval = c.perGroup;
        info.transInDelay = c.interval;
        info.transInDuration = c.in;
        info.onStageDuration = c.on;
        info.transOutDuration = c.out;
        EXPECT_DOUBLE_EQ(showLength(info, c.pictures), c.length) << c.pictures << " pictures";
    }
}

} // namespace
} // namespace corvala::compiler
