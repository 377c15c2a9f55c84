#include "app/builder/ProjectExport.h"

#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::app::testing {
namespace {

using ProjectExportTest = ProjectDocFixture;

// The build sees the project as the user arranged it: records in show order (not
// the order they were added), each channel's files and pauses in turn, and every
// channel and background setting on its own channel.
TEST_F(ProjectExportTest, ABuildTakesTheProjectsRecordsAudioAndBackgroundAsTheyStand)
{
    bool added = false;
    const std::string second = makeFile("pictures/b.jpg");
    const std::string first = makeFile("pictures/a.jpg");
    m_doc.addImage(second, added);
    ASSERT_TRUE(added);
    m_doc.addImage(first, added);
    ASSERT_TRUE(added);
    m_doc.sortRecords(0, true);
    const std::string song = makeFile("sound/song.mp3");
    m_doc.addAudioFile(1, song);
    m_doc.addDelay(1, 3);
    m_doc.setRepeat(1, false);
    m_doc.setRepeat(2, true);
    m_doc.setVolume(2, -900);
    m_doc.setBalance(2, 2500);
    m_doc.setBackgroundColor(0x00112233);
    m_doc.setBackgroundType(2);
    m_doc.setBackgroundLayout(1);
    m_doc.setBackgroundImagePath("/pics/back.png");

    const ExportProject project = exportProjectFrom(m_doc);

    EXPECT_EQ(project.images, (std::vector<std::string>{first, second}));
    ASSERT_EQ(project.channels[0].items.size(), 2u);
    EXPECT_FALSE(project.channels[0].items[0].isDelay);
    EXPECT_EQ(project.channels[0].items[0].path, song);
    EXPECT_TRUE(project.channels[0].items[1].isDelay);
    EXPECT_EQ(project.channels[0].items[1].delay, 3);
    EXPECT_FALSE(project.channels[0].repeat);
    EXPECT_TRUE(project.channels[1].items.empty());
    EXPECT_TRUE(project.channels[1].repeat);
    EXPECT_EQ(project.channels[1].volume, -900);
    EXPECT_EQ(project.channels[1].balance, 2500);
    EXPECT_EQ(project.backgroundColour, 0x00112233u);
    EXPECT_EQ(project.backgroundImageType, 2u);
    EXPECT_EQ(project.backgroundImageLayout, 1u);
    EXPECT_EQ(project.backgroundImagePath, "/pics/back.png");
    EXPECT_EQ(project.params.framesPerSec, m_doc.getInfo().framesPerSec);
}

} // namespace
} // namespace corvala::app::testing
