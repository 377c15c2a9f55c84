#include "app/project/ShowPreparer.h"
#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::app::testing {
namespace {

class ShowPreparerTest : public ProjectDocFixture {
protected:
    void addPictures(int n)
    {
        bool added = false;
        for (int i = 0; i < n; ++i) {
            m_doc.addImage(m_files.file("p" + std::to_string(i) + ".jpg"), added);
        }
    }
    // Prepares the show and returns the steps announced and the steps taken.
    std::pair<int, int> prepare(ShowPreparer::Outcome expected)
    {
        int announced = -1;
        int taken = 0;
        const ShowPreparer::Progress progress{[&](int steps) { announced = steps; }, [&] { ++taken; }};
        EXPECT_EQ(ShowPreparer::prepare(m_doc, progress), expected);
        EXPECT_FALSE(m_doc.showNeedsRebuilding());
        return {announced, taken};
    }
};

TEST_F(ShowPreparerTest, AChangedShowCompilesWithProgressAnUnchangedOneRewinds)
{
    addPictures(3);
    ASSERT_TRUE(m_doc.showNeedsRebuilding());
    const auto [first, firstTaken] = prepare(ShowPreparer::Outcome::Compiled);
    EXPECT_GT(first, 0);
    EXPECT_LE(firstTaken, first);
    EXPECT_EQ(m_doc.getShowCompiler()->getNumActors(), 3);
    EXPECT_EQ(m_doc.getStage().getNumActors(), 3);

    // Nothing changed: no progress at all, the actors stay and the stage is rewound.
    EXPECT_EQ(prepare(ShowPreparer::Outcome::Rewound), std::make_pair(-1, 0));
    EXPECT_EQ(m_doc.getShowCompiler()->getNumActors(), 3);

    // A change compiles again, one more step for each old actor to destroy.
    m_doc.setRepeatShow(!m_doc.getRepeatShow());
    ASSERT_TRUE(m_doc.showNeedsRebuilding());
    const auto [second, secondTaken] = prepare(ShowPreparer::Outcome::Compiled);
    EXPECT_EQ(second, first + 3);
    EXPECT_LE(secondTaken, second);
    EXPECT_GT(secondTaken, 3);
    EXPECT_EQ(m_doc.getShowCompiler()->getRepeatShow(), m_doc.getRepeatShow());
    EXPECT_EQ(m_doc.getStage().getNumActors(), 3);
}

} // namespace
} // namespace corvala::app::testing
