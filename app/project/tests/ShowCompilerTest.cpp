/*
 * Drives ShowCompiler through a ProjectDoc. Pictures added as records are compiled step by step
 * into one actor and one runtime thread each, placed on the document's stage. A second compilation
 * first destroys the old actors, one per step, before building new ones. Other tests check that
 * clearStage rewinds actors without compiling, that rebuildStage takes size, margin, colour and
 * order from the project, and that buildAudio makes one mixer sequence per channel that holds
 * items.
 */
#include "app/project/tests/ProjectDocFixture.h"

#include "engine/script/ImageActor.h"

namespace corvala::app::testing {
namespace {

class ProjectShow : public ProjectDocFixture {
protected:
    void addPictures(int n)
    {
        bool added = false;
        for (int i = 0; i < n; ++i) {
            // Each picture gets its own file name, p0.jpg and up, under the fixture's files; the
            // added flag is not checked.
            m_doc.addImage(m_files.file("p" + std::to_string(i) + ".jpg"), added);
        }
    }

    // beginUpdateShow returns a step estimate and stepUpdateShow returns true on the step that
    // finishes. taken counts every call, the last one included, and must not exceed the estimate.
    // The estimate is returned, not the steps taken.
    int compile()
    {
        ShowCompiler& compiler = *m_doc.getShowCompiler();
        const int steps = compiler.beginUpdateShow();
        int taken = 1;
        while (!compiler.stepUpdateShow()) {
            ++taken;
        }
        EXPECT_LE(taken, steps);
        return steps;
    }
};

TEST_F(ProjectShow, EveryRecordBecomesAnActorForItsPath)
{
    addPictures(3);
    m_doc.rebuildStage();
    compile();
    ShowCompiler& compiler = *m_doc.getShowCompiler();
    ASSERT_EQ(compiler.getNumActors(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(compiler.getActor(i)->getResourceLocation().getPath(), m_doc.record(i)->getPath());
    }
    EXPECT_EQ(compiler.getRuntimeEnv().getNumThreads(), 3);
    EXPECT_EQ(m_doc.getStage().getNumActors(), 3);
}

TEST_F(ProjectShow, ANewCompilationDestroysTheOldActorsOnePerStep)
{
    addPictures(3);
    m_doc.rebuildStage();
    const int first = compile();
    ShowCompiler& compiler = *m_doc.getShowCompiler();

    // beginUpdateShow clears the stage at once and adds one step per old actor, so with three
    // pictures it returns three more than the first compile did.
    EXPECT_EQ(compiler.beginUpdateShow(), 3 + first); // three old actors more than the first time
    EXPECT_EQ(m_doc.getStage().getNumActors(), 0);
    const std::vector<int> destroyedAfterStep{1, 2, 3};
    // After step k exactly the first k old actors are null, so actors are destroyed in index
    // order.
    for (int destroyed : destroyedAfterStep) {
        EXPECT_FALSE(compiler.stepUpdateShow());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(compiler.getActor(i) == nullptr, i < destroyed) << destroyed << " " << i;
        }
    }
    while (!compiler.stepUpdateShow()) {
    }
    EXPECT_EQ(compiler.getNumActors(), 3);
    EXPECT_EQ(compiler.getRuntimeEnv().getNumThreads(), 3);
}

TEST_F(ProjectShow, ClearStageRewindsWithoutCompiling)
{
    addPictures(2);
    m_doc.rebuildStage();
    compile();
    ShowCompiler& compiler = *m_doc.getShowCompiler();
    script::Stage& stage = m_doc.getStage();
    // Runs 150 frames so that clearStage has a running show to rewind.
    for (int frame = 0; frame < 150; ++frame) {
        stage.updateFrame(frame);
    }
    compiler.getActor(0)->setOpacity(30);
    compiler.getActor(0)->setScale(0.5f, 0.5f);
    compiler.clearStage();
    EXPECT_TRUE(stage.getOnStage().empty());
    // clearStage puts opacity back to 100 and keeps both actors.
    EXPECT_EQ(static_cast<int>(compiler.getActor(0)->getOpacity()), 100);
    EXPECT_EQ(compiler.getNumActors(), 2);
}

TEST_F(ProjectShow, RebuildStageLaysTheStageOutFromTheProject)
{
    m_doc.setMargin(12);
    m_doc.setBackgroundColor(0x00102030);
    m_doc.setTransInFront(false);
    // The target full-screen mode sets the stage size to 800 by 600.
    m_doc.setTargetFsMode(script::D3DDISPLAYMODE{800, 600, 0, 22});
    m_doc.rebuildStage();
    const script::Stage& stage = m_doc.getStage();
    int w = 0;
    int h = 0;
    stage.getStageDimension(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    stage.getMargins(l, t, r, b);
    EXPECT_EQ(l, 12);
    EXPECT_EQ(stage.getBckgrndColor(), 0x00102030u);
    EXPECT_FALSE(stage.getTransInFront());
}

// Channel 1's delay and file give one sequence, and a delay on channel 2 gives a second; clearing
// both channels leaves none.
TEST_F(ProjectShow, BuildAudioMakesOneSequencePerChannelWithItems)
{
    m_doc.addDelay(1, 2);
    m_doc.addAudioFile(1, m_files.file("missing.ogg"));
    m_doc.buildAudio();
    EXPECT_EQ(m_doc.getAudioMixer().getNumSequences(), 1);
    m_doc.addDelay(2, 1);
    m_doc.buildAudio();
    EXPECT_EQ(m_doc.getAudioMixer().getNumSequences(), 2);
    m_doc.clearAudio(1);
    m_doc.clearAudio(2);
    m_doc.buildAudio();
    EXPECT_EQ(m_doc.getAudioMixer().getNumSequences(), 0);
}

} // namespace
} // namespace corvala::app::testing
