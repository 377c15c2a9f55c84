/*
 * Tests ImageActor's scale-to-fit numbers, where its dimension comes from, the release of its
 * image id on leaving the stage, and its state after construction. A picture that counts its live
 * instances and a loader that records released ids take the place of real image loading.
 */
#include "engine/script/ImageActor.h"

#include "engine/script/ActorImage.h"
#include "engine/script/ImageLoader.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvala::script {
namespace {

// A picture of a fixed size that counts how many of its kind are alive.
class SizedImage final : public ActorImage {
public:
    // m_alive refers to the loader's counter, so the count returns to 0 only when every loaded
    // picture has been destroyed.
    SizedImage(int w, int h, int& alive) : m_w(w), m_h(h), m_alive(alive) { ++m_alive; }
    ~SizedImage() override { --m_alive; }
    int getWidth() const override { return m_w; }
    int getHeight() const override { return m_h; }
    void render() override {}
    void setAlpha(int) override {}
    void setScale(float, float) override {}
    void setPosition(float, float) override {}
    bool isValid() const override { return true; }

private:
    int m_w;
    int m_h;
    int& m_alive;
};

class SizedImageLoader final : public ImageLoader {
public:
    ActorImage* loadImage(const ImageActor&) const override { return new SizedImage(640, 480, alive); }
    void releaseImage(unsigned id) override { released.push_back(id); }
    // The counter is mutable because loadImage is const and still has to count.
    mutable int alive = 0;
    std::vector<unsigned> released;
};

TEST(ImageActorTest, ScaleToFitOnlyEverShrinks)
{
    struct Case {
        int w, h, maxW, maxH;
        float scale;
        int fitW, fitH;
    };
    // The expected scale is the smaller of maxW/w and maxH/h, never above 1. For example, 800 ×
    // 400 into 400 × 300 gives min(0.5, 0.75) = 0.5 and 400 × 200, while 200 × 100 would fit at 2
    // and stays at 1. A negative room gives scale 0 and 0 × 0.
    const Case cases[] = {
        {800, 400, 400, 300, 0.5f, 400, 200},
        {200, 100, 400, 300, 1.0f, 200, 100},
        {300, 600, 400, 300, 0.5f, 150, 300},
        {400, 300, 400, 300, 1.0f, 400, 300},
        {1000, 1000, 500, 500, 0.5f, 500, 500},         // a tie
        {333, 100, 100, 100, 100.0f / 333.0f, 100, 30}, // 333 x 0.3003003 is 100 in single precision
        {800, 400, -5, 300, 0.0f, 0, 0},                // no room at all
    };
    ThreadRuntimeEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " into " << c.maxW << "x" << c.maxH);
        // Every case takes a new thread from the same environment, which outlives every actor made
        // here.
        ImageActor actor(*env.newScriptThread());
        actor.setDimension(c.w, c.h);
        actor.setScaleToFit(c.maxW, c.maxH);
        EXPECT_FLOAT_EQ(actor.getScaleToFitScale(), c.scale);
        int w = 0, h = 0;
        ASSERT_TRUE(actor.getScaleToFitDimension(w, h));
        EXPECT_EQ(w, c.fitW);
        EXPECT_EQ(h, c.fitH);
        actor.unsetScaleToFit();
        EXPECT_FLOAT_EQ(actor.getScaleToFitScale(), 1.0f);
    }
}

TEST(ImageActorTest, DimensionComesFromThePictureThenTheStoredSize)
{
    ThreadRuntimeEnv env;
    SizedImageLoader loader;
    // The loader is shared by every ImageActor, so it is put back to nullptr at the end to keep
    // later tests from seeing it.
    ImageActor::setImageLoader(&loader);
    {
        ImageActor actor(*env.newScriptThread());
        int w = -7, h = -7;
        EXPECT_FALSE(actor.getDimension(w, h));
        EXPECT_FALSE(actor.getScaleToFitDimension(w, h));
        EXPECT_EQ(w, -7) << "out-parameters unchanged on failure";
        actor.setDimension(100, 50);
        ASSERT_TRUE(actor.getDimension(w, h));
        EXPECT_EQ(w, 100);
        // Once a picture is loaded, its 640 × 480 takes over from the stored 100 × 50.
        ASSERT_TRUE(actor.loadCameraImage());
        ASSERT_TRUE(actor.getDimension(w, h));
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);

        // The copy shares the script thread but not the picture; alive stays at 1, so the picture
        // was not loaded twice.
        ImageActor copy(actor);
        EXPECT_EQ(copy.getImage(), nullptr) << "the loaded picture has one owner";
        EXPECT_EQ(&copy.getScriptThread(), &actor.getScriptThread());
        EXPECT_EQ(loader.alive, 1);
    }
    EXPECT_EQ(loader.alive, 0) << "the actor destroys its picture";
    ImageActor::setImageLoader(nullptr);
}

TEST(ImageActorTest, LeavingTheStageReleasesTheImageId)
{
    ThreadRuntimeEnv env;
    Stage stage;
    SizedImageLoader loader;
    ImageActor actor(*env.newScriptThread());
    stage.addActor(&actor);
    actor.setImageId(17);
    actor.enterStage();
    // Only the second enter/exit pair, made with the loader installed, is recorded, so released
    // holds a single 17.
    actor.exitStage(); // no loader installed: nothing to tell
    ImageActor::setImageLoader(&loader);
    actor.enterStage();
    actor.exitStage();
    ImageActor::setImageLoader(nullptr);
    EXPECT_EQ(loader.released, std::vector<unsigned>{17});
    EXPECT_FALSE(actor.loadCameraImage()) << "no loader, no picture";
}

TEST(ImageActorTest, ConstructionBindsTheThreadAndSetsDefaults)
{
    ThreadRuntimeEnv env;
    ScriptThread* thread = env.newScriptThread();
    ImageActor actor(*thread);
    // Construction makes the thread point back at the actor that now runs it.
    EXPECT_EQ(thread->getActor(), &actor);
    float sx = 0, sy = 0;
    actor.getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
    EXPECT_EQ(static_cast<int>(actor.getOpacity()), 100);
    EXPECT_EQ(actor.getPosition(), Position(0, 0));
    EXPECT_EQ(actor.getStage(), nullptr);
    // An empty program has pc 0 equal to its 0 opcodes, so it is already terminated, and
    // updateFrame reports that it has ended.
    EXPECT_TRUE(actor.updateFrame(1)) << "an empty program has ended";
}

} // namespace
} // namespace corvala::script
