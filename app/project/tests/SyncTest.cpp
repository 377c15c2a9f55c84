/*
 * Checks how ProjectDoc finds pictures in its folders and adds them. prepareSync lists the picture
 * paths to add and returns a step count. addPendingImages adds one batch per call until it reports
 * none left, and checkMissing drops records whose files are gone. The fixture fills a pics tree
 * with pictures at three depths and one text file.
 */
#include "app/project/tests/ProjectDocFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace corvala::app::testing {
namespace {

namespace fs = std::filesystem;

class Sync : public ProjectDocFixture {
protected:
    void SetUp() override
    {
        ProjectDocFixture::SetUp();
        makeFile("pics/b.jpg");
        makeFile("pics/a.PNG");
        makeFile("pics/notes.txt");
        makeFile("pics/sub/c.jpg");
        makeFile("pics/sub/deeper/d.gif");
    }

    // Replaces the project's folders, then returns the paths prepareSync would add, in list order.
    std::vector<std::string> pendingOf(const std::vector<ProjectFolder>& folders)
    {
        m_doc.setFolders(folders);
        ProjectDoc::PendingList pending;
        m_doc.prepareSync(pending);
        return std::vector<std::string>(pending.begin(), pending.end());
    }
};

// Without subfolders only the two top-level pictures appear; with them, pictures one and two
// levels down appear too. The expected order puts a.PNG before b.jpg, and notes.txt is never
// listed. Listing must leave the working directory as it was.
TEST_F(Sync, FoldersAreListedByPathWithSubfoldersOnlyWhenAsked)
{
    const std::string pics = m_files.file("pics");
    const fs::path before = fs::current_path();
    const struct {
        bool subfolders;
        std::vector<std::string> pending;
    } cases[] = {
        {false, {pics + "/a.PNG", pics + "/b.jpg"}},
        {true, {pics + "/a.PNG", pics + "/b.jpg", pics + "/sub/c.jpg", pics + "/sub/deeper/d.gif"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pendingOf({ProjectFolder{.path = pics, .includeSubfolders = c.subfolders}}), c.pending)
            << c.subfolders;
        EXPECT_EQ(fs::current_path(), before);
    }
}

// A missing path and a path naming a file both give an empty list, even with subfolders on.
TEST_F(Sync, AFolderThatCannotBeReadAddsNothing)
{
    EXPECT_TRUE(pendingOf({ProjectFolder{.path = m_files.file("absent"), .includeSubfolders = true},
                           ProjectFolder{.path = m_files.file("pics/b.jpg"), .includeSubfolders = true}})
                    .empty());
}

// The loop link points back at pics; a count of 4 means its pictures are not listed a second time.
TEST_F(Sync, ALinkBackUpTheTreeIsNotFollowed)
{
    fs::create_directory_symlink(m_files.file("pics"), m_files.file("pics/sub/loop"));
    EXPECT_EQ(pendingOf({ProjectFolder{.path = m_files.file("pics"), .includeSubfolders = true}}).size(), 4u);
}

// A pipe and a link to a device are dropped despite their picture names, while a link to a regular
// picture is listed under its own name.
TEST_F(Sync, APipeOrALinkToADeviceNamedLikeAPictureIsLeftOut)
{
    ASSERT_EQ(::mkfifo(m_files.file("pics/pipe.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_files.file("pics/zero.png"));
    fs::create_symlink(m_files.file("pics/b.jpg"), m_files.file("pics/linked.jpg"));
    const std::string pics = m_files.file("pics");
    EXPECT_EQ(pendingOf({ProjectFolder{.path = pics, .includeSubfolders = false}}),
              (std::vector<std::string>{pics + "/a.PNG", pics + "/b.jpg", pics + "/linked.jpg"}));
}

// There are 41 files, one of them already a record, plus a record for gone.jpg, which has no file.
// The 40 new paths make 2 steps of 20, so the counts go 22 then 42. checkMissing, with the
// listener answering yes, removes gone.jpg and leaves 41.
TEST_F(Sync, StepsAddTwentyNewRecordsEachAndKnownPathsDoNotCount)
{
    for (int i = 0; i < 41; ++i) {
        makeFile("many/" + std::to_string(100 + i) + ".jpg");
    }
    bool added = false;
    m_doc.addImage(m_files.file("many/100.jpg"), added);
    m_doc.addImage(m_files.file("gone.jpg"), added);
    m_doc.setFolders({ProjectFolder{.path = m_files.file("many")}});

    m_doc.clearStatusChecked();
    ProjectDoc::PendingList pending;
    EXPECT_EQ(m_doc.prepareSync(pending), 2);
    std::vector<int> counts;
    bool more = true;
    while (more) {
        more = m_doc.addPendingImages(pending);
        counts.push_back(m_doc.recordCount());
    }
    // 2 records, then 20 new ones per step; the known path is passed over.
    EXPECT_EQ(counts, (std::vector<int>{22, 42}));
    m_listener.m_answer = true;
    EXPECT_EQ(m_doc.checkMissing(), 1);
    EXPECT_EQ(m_doc.recordCount(), 41);
}

// Even with nothing to add, prepareSync reports one step, and that step says there is no more.
TEST_F(Sync, AnEmptyFolderStillTakesOneBatch)
{
    fs::create_directories(m_files.file("empty"));
    m_doc.setFolders({ProjectFolder{.path = m_files.file("empty")}});
    ProjectDoc::PendingList pending;
    EXPECT_EQ(m_doc.prepareSync(pending), 1);
    EXPECT_FALSE(m_doc.addPendingImages(pending));
}

} // namespace
} // namespace corvala::app::testing
