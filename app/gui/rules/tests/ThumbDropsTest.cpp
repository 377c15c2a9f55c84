/*
 * Checks the thumbnail view's drop rules against a project document. reorderIndex gives the index
 * where a moved group lands, and dropIntoProject turns dropped paths into records at an index or
 * into a project folder. dropIntoProject also reports, for each failed drop, its message. Pictures
 * are made as old/r<i>.jpg, so titles() shows the record order as file names. The cases in one
 * test share a document, so earlier cases change what later ones see.
 */
#include "app/gui/rules/ThumbDrops.h"
#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::gui {
namespace {

class ThumbDropsTest : public app::testing::ProjectDocFixture {
protected:
    // The titles in document order, the order the reorder cases compare.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_doc.recordCount(); ++i) {
            names.push_back(m_doc.record(i)->getTitle());
        }
        return names;
    }
    void addPictures(int count)
    {
        for (int i = 0; i < count; ++i) {
            bool added = false;
            // The added flag is not checked; these pictures only fill the project.
            m_doc.addImage(makeFile("old/r" + std::to_string(i) + ".jpg"), added);
        }
    }
};

TEST_F(ThumbDropsTest, ReorderIndex)
{
    // {2,3} onto 6 land after it, onto 0 before it, and onto themselves nowhere new.
    const struct {
        std::vector<int> moved;
        int target;
        std::vector<std::string> order;
    } cases[] = {
        {{2, 3}, 6, {"r0.jpg", "r1.jpg", "r4.jpg", "r5.jpg", "r6.jpg", "r2.jpg", "r3.jpg", "r7.jpg"}},
        {{2, 3}, 0, {"r2.jpg", "r3.jpg", "r0.jpg", "r1.jpg", "r4.jpg", "r5.jpg", "r6.jpg", "r7.jpg"}},
        {{2, 3}, 2, {"r0.jpg", "r1.jpg", "r2.jpg", "r3.jpg", "r4.jpg", "r5.jpg", "r6.jpg", "r7.jpg"}},
        {{2, 3}, 3, {"r0.jpg", "r1.jpg", "r2.jpg", "r3.jpg", "r4.jpg", "r5.jpg", "r6.jpg", "r7.jpg"}},
        {{2, 3}, 7, {"r0.jpg", "r1.jpg", "r4.jpg", "r5.jpg", "r6.jpg", "r7.jpg", "r2.jpg", "r3.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Each case starts from a new document with the same eight pictures.
        m_doc.OnNewDocument();
        addPictures(8);
        std::vector<app::SlideShowObject*> moved;
        for (int i : c.moved) {
            moved.push_back(m_doc.record(i));
        }
        // The pointers are taken by index before the move; the landing index comes from the
        // group's first index and the target.
        m_doc.moveRecords(reorderIndex(c.moved.front(), c.target), moved);
        EXPECT_EQ(titles(), c.order);
    }
}

TEST_F(ThumbDropsTest, FilesLandInOrderAtTheIndex)
{
    addPictures(6);
    const QStringList dropped = {QString::fromStdString(makeFile("new/a.jpg")),
                                 QString::fromStdString(makeFile("new/b.png")),
                                 QString::fromStdString(makeFile("new/c.jpg"))};
    QList<QUrl> urls;
    for (const QString& p : dropped) {
        urls << QUrl::fromLocalFile(p);
    }
    // Inserting at 4 places a.jpg, b.png and c.jpg at 4..6, with r4 and r5 moved to 7 and 8.
    // Success reports an empty message and sets the last image folder to the dropped files'
    // folder, trailing slash included.
    const ThumbDropResult result = dropIntoProject(localPathsOf(urls), 4, m_doc, app::AppSettings::instance());
    EXPECT_EQ(result.outcome.message(), "");
    EXPECT_FALSE(result.folderAdded);
    ASSERT_EQ(m_doc.recordCount(), 9);
    EXPECT_EQ(m_doc.record(4)->getTitle(), "a.jpg");
    EXPECT_EQ(m_doc.record(5)->getTitle(), "b.png");
    EXPECT_EQ(m_doc.record(6)->getTitle(), "c.jpg");
    EXPECT_EQ(app::AppSettings::instance().getLastImageFolder(), m_files.file("new/"));
}

TEST_F(ThumbDropsTest, FoldersInvalidDuplicatesAndRemoteNames)
{
    addPictures(2);
    const std::string folder = m_files.file("folder");
    makeFile("folder/x.jpg");
    const QUrl held = QUrl::fromLocalFile(QString::fromStdString(m_doc.record(0)->getPath()));
    const QUrl text = QUrl::fromLocalFile(QString::fromStdString(makeFile("notes.txt")));
    const QUrl fresh = QUrl::fromLocalFile(QString::fromStdString(makeFile("fresh.jpg")));
    const QUrl web(QStringLiteral("http://example.org/a.jpg"));
    // A path ending in "/" adds a folder. A text file or a web address alone is an invalid type,
    // while a web address beside a good picture gives the message for some unknown types. A record
    // already held gives the duplicate message, and one held beside a new picture gives the "one
    // or more" message.
    const struct {
        QList<QUrl> urls;
        const char* message;
        bool folder;
    } cases[] = {
        {{QUrl::fromLocalFile(QString::fromStdString(folder) + "/")}, "", true},
        {{text}, "Invalid file type. File(s) not added to project.", false},
        {{web}, "Invalid file type. File(s) not added to project.", false},
        {{web, fresh}, "Some of the selected files have unknown file types and were not added to project.", false},
        {{held}, "The selected file(s) are already part of the project.", false},
        {{held, QUrl::fromLocalFile(QString::fromStdString(makeFile("fresh2.jpg")))},
         "One or more of the selected files were already part of the project.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ThumbDropResult result = dropIntoProject(localPathsOf(c.urls), 0, m_doc, app::AppSettings::instance());
        EXPECT_EQ(result.outcome.message(), c.message);
        EXPECT_EQ(result.folderAdded, c.folder);
    }
    // Only the first case added a folder, and it takes its subfolder choice from the default
    // setting.
    ASSERT_EQ(m_doc.folderCount(), 1);
    EXPECT_EQ(m_doc.folder(0)->path, folder);
    EXPECT_EQ(m_doc.folder(0)->includeSubfolders, app::AppSettings::instance().getDefRecursFldrs());
    // The remote name never reached the project.
    for (int i = 0; i < m_doc.recordCount(); ++i) {
        EXPECT_EQ(m_doc.record(i)->getPath().find("http"), std::string::npos);
    }
}

} // namespace
} // namespace corvala::gui
