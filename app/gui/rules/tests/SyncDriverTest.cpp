/*
 * Checks SyncDriver, which lists a project's folders into records across repeated ticks and
 * reports its progress through a callback. The fixture's callback keeps every event and, for each
 * Started event, the batch count it carries. The tests cover records arriving twenty per tick, a
 * cancel followed by a new document, and several requests during a run ending in one follow-up
 * run.
 */
#include "app/gui/rules/SyncDriver.h"
#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::gui {
namespace {

class Sync : public app::testing::ProjectDocFixture {
protected:
    SyncDriver driver()
    {
        // Every event is logged, but a batch count only for Started, so m_ranges counts the runs
        // that began.
        return SyncDriver([this](SyncDriver::Event e, int batches) {
            m_events.push_back(e);
            if (e == SyncDriver::Event::Started) {
                m_ranges.push_back(batches);
            }
        });
    }
    void makePictures(const std::string& folder, int count)
    {
        for (int i = 0; i < count; ++i) {
            makeFile(folder + "/p" + std::to_string(100 + i) + ".jpg");
        }
    }

    std::vector<SyncDriver::Event> m_events;
    std::vector<int> m_ranges;
};

TEST_F(Sync, FortyFivePicturesArriveTwentyATick)
{
    makePictures("pics", 45);
    m_doc.addFolder(app::ProjectFolder{m_files.file("pics"), false, false, false});
    SyncDriver sync = driver();
    sync.request(m_doc);
    EXPECT_EQ(m_ranges, std::vector<int>{2});
    std::vector<int> counts;
    bool more = true;
    // tick returns whether more remains, so the loop records the count after each tick, the last
    // one included.
    while (more) {
        more = sync.tick();
        counts.push_back(m_doc.recordCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{20, 40, 45}));
    EXPECT_FALSE(sync.isRunning());
    EXPECT_EQ(m_events.back(), SyncDriver::Event::Finished);
}

TEST_F(Sync, NewProjectDuringARunGetsNothingOfIt)
{
    makePictures("pics", 45);
    m_doc.addFolder(app::ProjectFolder{m_files.file("pics"), false, false, false});
    SyncDriver sync = driver();
    sync.request(m_doc);
    sync.tick();
    // The request comes while a run is going; cancel drops it together with the run, so the new
    // document gets no records and no follow-up.
    sync.request(m_doc); // a follow-up, dropped with the run
    sync.cancel();
    m_doc.OnNewDocument();
    EXPECT_FALSE(sync.tick());
    EXPECT_EQ(m_doc.recordCount(), 0);
    EXPECT_FALSE(sync.hasFollowUp());
}

TEST_F(Sync, ARequestDuringARunIsFollowedUpOnce)
{
    makePictures("pics", 25);
    m_doc.addFolder(app::ProjectFolder{m_files.file("pics"), false, false, false});
    SyncDriver sync = driver();
    sync.request(m_doc);
    // Added while the first run lists only the first folder.
    makePictures("later", 3);
    m_doc.addFolder(app::ProjectFolder{m_files.file("later"), false, false, false});
    // Two requests during one run give a single follow-up: two Started events in all, and 25 + 3 =
    // 28 records.
    sync.request(m_doc);
    sync.request(m_doc);
    int ticks = 0;
    while (sync.tick()) {
        ++ticks;
    }
    EXPECT_EQ(m_doc.recordCount(), 28);
    EXPECT_EQ(m_ranges.size(), 2u);
    EXPECT_LT(ticks, 10);
}

} // namespace
} // namespace corvala::gui
