/*
 * Tests addImageFiles and addAudioFiles on a fixture project. Each check covers the message a mix
 * of files gives, how many records or channel items follow, and which folder the shared
 * AppSettings remembers. All cases run in order on one document, so each expected count includes
 * what earlier cases added.
 */
#include "app/gui/rules/AddFilesOutcome.h"
#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::gui {
namespace {

class AddFiles : public app::testing::ProjectDocFixture {};

TEST_F(AddFiles, ImageOutcomesFirstMatchWinsAndTheFirstPictureSetsTheFolder)
{
    // One picture is held before the cases, so the "already part" messages have something to
    // match.
    const QString held = QString::fromStdString(makeFile("held/old.jpg"));
    bool added = false;
    m_doc.addImage(held.toStdString(), added);
    ASSERT_TRUE(added);
    const QString fresh = QString::fromStdString(makeFile("new/fresh.jpg"));
    const QString fresh2 = QString::fromStdString(makeFile("new2/fresh2.png"));
    const QString text = QString::fromStdString(makeFile("docs/notes.txt"));

    // The cases build on each other. fresh was added by the second case, so in the third both
    // files are held and nothing is added, yet the folder still becomes held/ from the first
    // picture. In the fourth only fresh2 is new, giving three records and a mixed message.
    const struct {
        QStringList files;
        const char* message;
        int records;    // after the call
        QString folder; // lastImageFolder after the call; empty: unchanged
    } cases[] = {
        {{text}, "Invalid file type. File(s) not added to project.", 1, {}},
        {{text, fresh},
         "Some of the selected files have unknown file types and were not added to project.",
         2,
         QString::fromStdString(m_files.file("new/"))},
        {{held, fresh},
         "The selected file(s) are already part of the project.",
         2,
         QString::fromStdString(m_files.file("held/"))},
        {{fresh, fresh2},
         "One or more of the selected files were already part of the project.",
         3,
         QString::fromStdString(m_files.file("new/"))},
        {{QString::fromStdString(makeFile("more/x.gif"))}, "", 4, QString::fromStdString(m_files.file("more/"))},
    };
    app::AppSettings& settings = app::AppSettings::instance();
    for (const auto& c : cases) {
        // The folder is reset before each case, so a call that leaves it alone can be told apart
        // from one that sets it.
        settings.setLastImageFolder("/unchanged/");
        const AddFilesOutcome outcome = addImageFiles(c.files, m_doc, settings);
        EXPECT_EQ(outcome.message(), QString::fromUtf8(c.message)) << c.files.join(' ').toStdString();
        EXPECT_EQ(m_doc.recordCount(), c.records) << c.files.join(' ').toStdString();
        EXPECT_EQ(QString::fromStdString(settings.getLastImageFolder()),
                  c.folder.isEmpty() ? QString("/unchanged/") : c.folder)
            << c.files.join(' ').toStdString();
    }
}

TEST_F(AddFiles, AudioGoesToChannelOneByItsName)
{
    app::AppSettings& settings = app::AppSettings::instance();
    EXPECT_EQ(addAudioFiles({"/m/a.txt"}, m_doc, settings).message(),
              "Invalid file type. File(s) not added to project.");
    EXPECT_EQ(m_doc.audioCount(1), 0);
    // Two of the three files are audio, the upper-case ".MP3" included, and both land on channel
    // one. The folder comes from the first of them.
    EXPECT_EQ(addAudioFiles({"/m/song.MP3", "/m/a.txt", "/n/b.wav"}, m_doc, settings).message(),
              "Some of the selected files have unknown file types and were not added to project.");
    EXPECT_EQ(m_doc.audioCount(1), 2);
    EXPECT_EQ(m_doc.audioCount(2), 0);
    EXPECT_EQ(settings.getLastAudioFolder(), "/m/");
    // The same path again is appended, making three items: unlike records, the channel takes a
    // repeat.
    EXPECT_TRUE(addAudioFiles({"/m/song.mp3"}, m_doc, settings).message().isEmpty());
    EXPECT_EQ(m_doc.audioCount(1), 3);
}

} // namespace
} // namespace corvala::gui
