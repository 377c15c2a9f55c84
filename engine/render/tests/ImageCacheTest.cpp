/*
 * Tests ImageCache against a fake loader whose pictures cost ten bytes each, so loaded bytes and
 * budgets count pictures. The cache is driven through assignId, get, request, preload, release,
 * trimToBudget and shutdown, and its answers are read back through getNumLoaded, isLoaded and
 * getLoadedBytes. The loader records on its worker which actors it loaded and in what order, under
 * a mutex the test also takes. A shared counter of live pictures shows whether the cache deleted
 * all of them.
 */
#include "engine/render/ImageCache.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "engine/script/ActorImage.h"
#include "engine/script/ImageLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace corvala::render {
namespace {

using namespace testing;

// A loaded picture that only knows who it is; the cache never draws in these tests.
class CountedImage final : public script::ActorImage {
public:
    // m_alive refers to the loader's counter: each picture adds one when made and takes one away
    // when deleted, so zero after shutdown means none was left behind.
    explicit CountedImage(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedImage() override { --m_alive; }
    int getWidth() const override { return 4; }
    int getHeight() const override { return 4; }
    void render() override {}
    void setAlpha(int) override {}
    void setScale(float, float) override {}
    void setPosition(float, float) override {}
    bool isValid() const override { return true; }
    // A fixed size makes loaded bytes ten times the loaded count: 15 pictures give 150.
    std::size_t getMemoryBytes() const override { return pictureBytes; }

    static constexpr std::size_t pictureBytes = 10;

private:
    int& m_alive;
};

// Records, on the worker, which actors were loaded in which order; actors whose
// picture is marked bad get no image.
class RecordingLoader final : public script::ImageLoader {
public:
    // loadImage is const, so the record it keeps is mutable; the lock guards it because the worker
    // writes it while loadedIds reads it.
    script::ActorImage* loadImage(const script::ImageActor& actor) const override
    {
        std::lock_guard guard(m_lock);
        order.push_back(&actor);
        // Actors marked bad get nullptr; each other call makes a new picture, which the tests
        // expect the cache to delete.
        return bad.count(&actor) != 0 ? nullptr : new CountedImage(alive);
    }
    void releaseImage(unsigned) override {}

    mutable std::mutex m_lock;
    mutable std::vector<const script::ImageActor*> order;
    // Filled before any cache is made and only read afterwards.
    std::map<const script::ImageActor*, bool> bad;
    mutable int alive = 0;
};

class ImageCacheTest : public ::testing::Test {
protected:
    void addActors(int n)
    {
        for (int i = 0; i < n; ++i) {
            actors.push_back(&set.addActor({}));
        }
    }
    std::vector<unsigned> loadedIds(ImageCache& cache)
    {
        std::vector<unsigned> ids;
        // Turns each recorded actor into its 1-based place in actors, the id assignId gave it,
        // keeping the loader's order; the cache argument is not used.
        std::lock_guard guard(loader.m_lock);
        for (const script::ImageActor* actor : loader.order) {
            for (unsigned id = 1; id <= actors.size(); ++id) {
                if (actors[id - 1] == actor) {
                    ids.push_back(id);
                }
            }
        }
        (void)cache;
        return ids;
    }

    StageSet set{100, 100};
    std::vector<script::ImageActor*> actors;
    RecordingLoader loader;
};

TEST_F(ImageCacheTest, IdsFollowStageOrderAndGetPrefetchesTheNextTenWrappingRound)
{
    addActors(12);
    ImageCache cache(loader);
    for (std::size_t i = 0; i < actors.size(); ++i) {
        EXPECT_EQ(cache.assignId(*actors[i]), i + 1);
    }
    EXPECT_EQ(cache.assignId(*actors[3]), 4u) << "an actor keeps its id";
    // get returns nothing at once and queues the id and the ten after it: 5 through 12, then
    // wrapping round to 1, 2 and 3, eleven pictures.
    EXPECT_EQ(cache.get(5), nullptr) << "nothing is loaded yet";
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    EXPECT_EQ(loadedIds(cache), (std::vector<unsigned>{5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
    EXPECT_NE(cache.get(5), nullptr);
    EXPECT_EQ(cache.getNumLoaded(), 11);
    EXPECT_EQ(cache.request(99), nullptr) << "an id never given out";
}

TEST_F(ImageCacheTest, PreloadAsksForAtMostTwentyAndWaitsForTheFirst)
{
    addActors(40);
    ImageCache cache(loader);
    for (script::ImageActor* actor : actors) {
        cache.assignId(*actor);
    }
    // With 40 ids, twenty are loaded in all, and ids 1 to 10 can be requested at once after
    // preload returns.
    cache.preload(20000);
    for (unsigned id = 1; id <= 10; ++id) {
        EXPECT_NE(cache.request(id), nullptr) << "the first pictures are in before the first frame, id " << id;
    }
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    EXPECT_EQ(cache.getNumLoaded(), 20);
}

TEST_F(ImageCacheTest, ReleasesOnlyOnceFiftyAreLoaded)
{
    addActors(60);
    ImageCache cache(loader);
    for (script::ImageActor* actor : actors) {
        cache.assignId(*actor);
    }
    // request loads only the id asked for: after requesting 1 to 49, exactly 49 are loaded, with
    // no ten-ahead prefetch as get does.
    for (unsigned id = 1; id <= 49; ++id) {
        cache.request(id);
    }
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    cache.release(3);
    EXPECT_EQ(cache.getNumLoaded(), 49) << "below fifty nothing is released";
    EXPECT_NE(cache.request(3), nullptr);

    cache.request(50);
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    cache.release(3);
    EXPECT_EQ(cache.getNumLoaded(), 49);
    cache.release(55); // not loaded: nothing happens
    EXPECT_EQ(cache.getNumLoaded(), 49);
    // The released picture is not in, so request answers nothing and queues it again.
    EXPECT_EQ(cache.request(3), nullptr) << "a released picture is loaded again when asked for";
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    EXPECT_NE(cache.request(3), nullptr);
    cache.shutdown();
    EXPECT_EQ(loader.alive, 0) << "the store deleted every picture, released or not";
    EXPECT_EQ(cache.getNumIds(), 0);
}

TEST_F(ImageCacheTest, AFailedPictureIsNotAskedForAgain)
{
    addActors(3);
    // Only actor 2's picture fails; the mark is read by the loader alone.
    loader.bad[actors[1]] = true;
    ImageCache cache(loader);
    for (script::ImageActor* actor : actors) {
        cache.assignId(*actor);
    }
    cache.preload(20000);
    EXPECT_EQ(cache.request(2), nullptr);
    // Asking again for a picture whose load failed queues no second load, as the recorded order
    // shows.
    cache.get(2);
    ASSERT_TRUE(cache.waitForPendingImages(20000));
    EXPECT_EQ(loadedIds(cache), (std::vector<unsigned>{1, 2, 3})) << "each picture was loaded once";
}

TEST_F(ImageCacheTest, TheByteBudgetReleasesTheOldestOffStagePicturesAndNeverOnesOnStage)
{
    addActors(30);
    ImageCache cache(loader);
    for (script::ImageActor* actor : actors) {
        cache.assignId(*actor);
    }
    // A frame as the camera draws it once every picture on stage has arrived.
    auto drawFrame = [&](std::initializer_list<unsigned> onStage) {
        for (const unsigned id : onStage) {
            cache.get(id);
        }
        ASSERT_TRUE(cache.waitForPendingImages(20000));
        for (const unsigned id : onStage) {
            cache.get(id);
        }
        cache.trimToBudget();
    };

    // The first frame loads 1 to 11; the second adds 12 to 15, fifteen pictures in all.
    drawFrame({1}); // 1 on stage, 2..11 coming
    drawFrame({5}); // 12..15 come too
    EXPECT_EQ(cache.getLoadedBytes(), 15 * CountedImage::pictureBytes) << "within the default budget all stay";
    cache.setTextureBudget(13 * CountedImage::pictureBytes);
    // With fifteen loaded and room for thirteen, trimming removes two: 1 and 2.
    drawFrame({5});
    EXPECT_EQ(cache.getLoadedBytes(), 13 * CountedImage::pictureBytes);
    EXPECT_FALSE(cache.isLoaded(1)) << "the picture used longest ago goes first";
    EXPECT_FALSE(cache.isLoaded(2));
    EXPECT_TRUE(cache.isLoaded(3));

    // However small the budget, the pictures on stage and the ten after each of
    // them stay (1 and 2 come back, wrapping round after 25).
    cache.setTextureBudget(0);
    // Kept: 3 and 4 to 13, then 25 and 26 to 30, 1 and 2; of the 21 loaded after this frame, 14
    // and 15 go, leaving 19.
    drawFrame({3, 25});
    for (const unsigned id : {1u, 2u, 3u, 13u, 25u, 30u}) {
        EXPECT_TRUE(cache.isLoaded(id)) << "id " << id;
    }
    EXPECT_FALSE(cache.isLoaded(14)) << "off stage and not about to come";
    EXPECT_FALSE(cache.isLoaded(15));
    EXPECT_EQ(cache.getNumLoaded(), 19);
    cache.shutdown();
    EXPECT_EQ(loader.alive, 0);
}

// A show going round more pictures than the budget holds would push a picture
// out before it came round again: there a picture leaving the stage goes at
// once, unless it is about to come back (a short show wrapping round).
TEST_F(ImageCacheTest, APictureLeavingTheStageGoesAtOnceOnlyWhenTheShowIsTooBigForTheBudget)
{
    addActors(30);
    struct Case {
        const char* what;
        std::size_t budget;
        bool released;
    };
    const Case cases[] = {
        {"the whole show fits the budget", 30 * CountedImage::pictureBytes, false},
        {"the show is one picture too big", 29 * CountedImage::pictureBytes, true},
    };
    // Each case uses a fresh cache but the same loader, whose recorded order keeps growing and is
    // not checked here.
    for (const Case& c : cases) {
        ImageCache cache(loader);
        for (script::ImageActor* actor : actors) {
            cache.assignId(*actor);
        }
        cache.setTextureBudget(c.budget);
        EXPECT_TRUE(cache.showFitsBudget()) << c.what << ": nothing loaded, nothing to judge by";
        // Twelve pictures load (24 to 30 and 1 to 5), 120 bytes, far under either budget; the fit
        // check answers for the whole show of thirty pictures, which only the 290-byte budget
        // cannot hold.
        for (const unsigned id : {24u, 25u}) { // 24 and 25 on stage, 26..30 and 1..5 coming
            cache.get(id);
        }
        ASSERT_TRUE(cache.waitForPendingImages(20000));
        cache.trimToBudget();
        EXPECT_EQ(cache.showFitsBudget(), !c.released) << c.what;

        // Only twelve are loaded, far fewer than the fifty below which release otherwise does
        // nothing, yet 24 goes when the show does not fit.
        cache.release(24); // left the stage
        EXPECT_EQ(cache.isLoaded(24), !c.released) << c.what;
        // 3 is within the ten after 25 (26 to 30, then 1 to 5), so it stays in both cases.
        cache.release(3); // an actor that came and went early: it comes after 25
        EXPECT_TRUE(cache.isLoaded(3)) << c.what;
        EXPECT_EQ(cache.getNumLoaded(), c.released ? 11 : 12) << c.what;
    }
}

} // namespace
} // namespace corvala::render
